// Fuzz entry point of the .reg reader: any text must parse to a result or an
// error with a line number inside the text, never a crash.
#include "platform/registry/RegFileParser.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto result = kalvento::registry::parseRegText(text);
    if (!result.ok && (result.line < 0 || result.line > text.count(QLatin1Char('\n')) +
                                                            text.count(QLatin1Char('\r')) + 2))
        std::abort();
    return 0;
}
