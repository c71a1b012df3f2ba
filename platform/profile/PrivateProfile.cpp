/*
 * Reads and writes single settings by passing a file's bytes through a ProfileDocument. readString
 * falls back to the default at whichever step finds nothing, then fits the result to the caller's
 * buffer size. writeString checks the names and value first, then hands updateFileAtomically a
 * function that turns the old bytes into the new ones.
 */
#include "platform/profile/PrivateProfile.h"

#include "platform/fileio/AtomicFile.h"
#include "platform/fileio/FileReading.h"
#include "platform/profile/ProfileDocument.h"

#include <optional>

namespace kalvento::profile {

namespace {

// Takes off one pair only: ""a"" becomes "a", and a lone quote stays as it is.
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
    // One place is set aside for the terminating NUL: with a size of 5, "abcdef" becomes "abcd"
    // and the count is 4.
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
        if (const auto bytes = fileio::readWholeFile(path).bytes) {
            const auto document = ProfileDocument::fromBytes(*bytes);
            if (auto value = document.value(section, key)) {
                // The cut comes before the quotes are looked at, so a closing quote behind the NUL
                // is lost and the opening one stays in the result.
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

    // Another process (a second instance, or a job beside the settings
    // dialog) may write the same file at the same time: the read, the change
    // and the write are one step under the file's lock, so no key is lost.
    bool encodingRefused = false;
    const auto change = [&](const std::optional<QByteArray>& before) -> std::optional<QByteArray> {
        auto document = ProfileDocument::fromBytes(before.value_or(QByteArray()));
        // The names and value have passed isWritable already, so a refusal here comes from a
        // UTF-16 file.
        if (!document.setValue(section, key, value)) {
            encodingRefused = true;
            return std::nullopt;
        }
        QByteArray after = document.toBytes();
        // Setting a value that is already there gives the same bytes, and the file need not be
        // saved again.
        if (before && after == *before)
            return std::nullopt;
        return after;
    };
    if (!fileio::updateFileAtomically(path, change, error))
        return false;
    // Looked at after the update has succeeded, so a failed read or write keeps its own error
    // text.
    if (encodingRefused)
        return fail(error, QStringLiteral("%1 is in an encoding that is not written").arg(path));
    return true;
}

} // namespace kalvento::profile
