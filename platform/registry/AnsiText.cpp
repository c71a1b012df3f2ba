/*
 * Converts between text and stored bytes: writing gives UTF-8, and reading tries UTF-8 first, then
 * takes the whole array as Windows-1252 on any error.
 */
#include "platform/registry/AnsiText.h"

#include "platform/profile/Windows1252.h"

#include <QStringDecoder>

namespace kalvento::registry {

QByteArray encodeAnsi(const QString& text)
{
    return text.toUtf8();
}

QString decodeAnsi(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return profile::decodeWindows1252(bytes);
}

} // namespace kalvento::registry
