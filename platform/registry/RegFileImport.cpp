#include "platform/registry/RegFileImport.h"

#include "platform/registry/AnsiText.h"
#include "platform/registry/RegFileParser.h"
#include "platform/registry/Registry.h"

#include <QFile>
#include <QStringDecoder>

namespace kalvento::registry {

namespace {

// Version 5 files are written as UTF-16LE with a byte-order mark; REGEDIT4
// files in the ANSI code page. A UTF-8 mark is honoured too.
QString decodeRegFile(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return decodeAnsi(bytes);
}

} // namespace

RegImportResult importRegFile(const QString& path, RegistryHive& currentUser)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, 0, QStringLiteral("cannot open %1: %2").arg(path, file.errorString())};
    const RegParseResult parsed = parseRegText(decodeRegFile(file.readAll()));
    if (!parsed.ok)
        return {false, parsed.line, parsed.message};
    if (!currentUser.apply(parsed.edits))
        return {false, 0, QStringLiteral("the settings store could not be written")};
    return {true, 0, QString()};
}

RegImportResult importRegFile(const QString& path)
{
    return importRegFile(path, registryHive(RegistryRoot::CurrentUser));
}

} // namespace kalvento::registry
