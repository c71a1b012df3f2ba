// Fuzz entry point of the settings-file reader and writer: any bytes must
// parse, write back unchanged, and take a written value so that it reads back,
// both in memory and through a real file.
#include "platform/profile/PrivateProfile.h"
#include "platform/profile/ProfileDocument.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using kalvento::profile::ProfileDocument;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkInMemory(const QByteArray& bytes)
{
    const auto document = ProfileDocument::fromBytes(bytes);
    check(document.toBytes() == bytes);
    (void)document.value(u"Settings", u"Texts");

    for (const QString& value : {QStringLiteral("fuzz"), QStringLiteral("Å☃")}) {
        auto changed = document;
        if (!changed.setValue(u"Settings", u"Texts", value))
            continue; // a UTF-16 file, which is never written
        const auto reread = ProfileDocument::fromBytes(changed.toBytes());
        check(reread.value(u"Settings", u"Texts") == value);
    }
}

void checkThroughFile(const QByteArray& bytes)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzz.ini"));
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(bytes) == bytes.size());
    file.close();

    (void)kalvento::profile::readString(path, QStringLiteral("Settings"), QStringLiteral("Texts"),
                                        QString(), 2047);
    if (kalvento::profile::writeString(path, QStringLiteral("Settings"), QStringLiteral("Texts"),
                                       QStringLiteral("'1'"))) {
        const auto result = kalvento::profile::readString(path, QStringLiteral("Settings"),
                                                          QStringLiteral("Texts"), QString(), 2047);
        check(result.text == QStringLiteral("1"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkInMemory(bytes);
    checkThroughFile(bytes);
    return 0;
}
