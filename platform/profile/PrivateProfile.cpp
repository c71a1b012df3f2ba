#include "platform/profile/PrivateProfile.h"

#include "platform/fileio/AtomicFile.h"
#include "platform/profile/ProfileDocument.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace kalvento::profile {

namespace {

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

ProfileString inBuffer(QString text, qsizetype bufferSize)
{
    if (bufferSize <= 0)
        return {};
    if (text.size() > bufferSize - 1) {
        text.truncate(bufferSize - 1);
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return {text.size(), text};
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

ProfileString readString(const QString& path, const QString& section, const QString& key,
                         const QString& defaultValue, qsizetype bufferSize)
{
    if (!section.isEmpty() && !key.isEmpty()) {
        if (const auto bytes = readFile(path)) {
            const auto document = ProfileDocument::fromBytes(*bytes);
            if (auto value = document.value(section, key)) {
                const qsizetype nul = value->indexOf(QChar(0));
                if (nul >= 0)
                    value->truncate(nul);
                return inBuffer(unquoted(*value), bufferSize);
            }
        }
    }
    return inBuffer(withoutTrailingBlanks(defaultValue), bufferSize);
}

bool writeString(const QString& path, const QString& section, const QString& key,
                 const QString& value, QString* error)
{
    if (!ProfileDocument::isWritable(section, key, value))
        return fail(error, QStringLiteral("the name or value cannot be written on one line"));

    QByteArray before;
    if (QFileInfo::exists(path)) {
        const auto bytes = readFile(path);
        if (!bytes)
            return fail(error, QStringLiteral("cannot read %1").arg(path));
        before = *bytes;
    }
    auto document = ProfileDocument::fromBytes(before);
    if (!document.setValue(section, key, value))
        return fail(error, QStringLiteral("%1 is in an encoding that is not written").arg(path));
    const QByteArray after = document.toBytes();
    if (after == before && QFileInfo::exists(path))
        return true;
    return fileio::writeFileAtomically(path, after, error);
}

} // namespace kalvento::profile
