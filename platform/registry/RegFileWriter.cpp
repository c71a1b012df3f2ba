/*
 * Writes edits as registry file text and encodes that text as bytes. regFileText keeps the order
 * of the edits and opens a new section when the key changes. valueLine uses the quoted or dword
 * form when the stored bytes fit it, and hexList otherwise.
 */
#include "platform/registry/RegFileWriter.h"

#include "platform/registry/AnsiText.h"

#include <QStringEncoder>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace kalvento::registry {

namespace {

constexpr qsizetype LineWidth = 80;

QString quoted(const QString& text)
{
    QString escaped = text;
    // Backslashes must go first: the other way round, a"b would become a\"b and then a\\"b, where
    // the quote ends the text.
    escaped.replace(u"\\"_s, u"\\\\"_s);
    escaped.replace(u"\""_s, u"\\\""_s);
    return u'"' + escaped + u'"';
}

// "hex:01,02,..." or "hex(n):..." with a backslash at the end of every line
// but the last, the way the registry editor wraps them.
QString hexList(const QString& prefix, const QByteArray& bytes, qsizetype column)
{
    QString text = prefix;
    column += prefix.size();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QString byte =
            u"%1"_s.arg(uint(static_cast<unsigned char>(bytes.at(i))), 2, 16, QChar(u'0'));
        const bool last = i + 1 == bytes.size();
        // For a value named a, the caller passes column 4 and "hex:" makes it 8. After 23 bytes it
        // is 77, so the next byte wraps; a continuation line holds up to 25.
        if (column + 3 > LineWidth - 2) {
            text += u"\\\r\n  "_s;
            column = 2;
        }
        text += byte;
        column += 2;
        if (!last) {
            text += u',';
            ++column;
        }
    }
    return text;
}

QString valueLine(const RegistryEdit& edit)
{
    const QString name = edit.valueName.isEmpty() ? u"@"_s : quoted(edit.valueName);
    if (edit.kind == RegistryEdit::Kind::DeleteValue)
        return name + u"=-"_s;
    const RegistryValue& value = edit.value;
    switch (value.type) {
    case RegistryType::String: {
        // Drops one final NUL from a copy. If another NUL remains, quoted text cannot hold it, so
        // value.data goes out whole as a hex list.
        QByteArray text = value.data;
        if (text.endsWith('\0'))
            text.chop(1);
        if (!text.contains('\0'))
            return name + u'=' + quoted(decodeAnsi(text));
        break;
    }
    case RegistryType::Dword:
        // The number 16 is stored as 10 00 00 00 and written as dword:00000010. Data of any other
        // length falls through to a hex list.
        if (value.data.size() == 4)
            return name + u"=dword:"_s +
                   u"%1"_s.arg(uint(qFromLittleEndian<quint32>(value.data.constData())), 8, 16,
                               QChar(u'0'));
        break;
    case RegistryType::Binary:
        return name + u'=' + hexList(u"hex:"_s, value.data, name.size() + 1);
    default:
        break;
    }
    // Text types are stored in the ANSI code page; a version 5 file holds them
    // as UTF-16LE.
    QByteArray data = value.data;
    if (value.type == RegistryType::String || value.type == RegistryType::ExpandString ||
        value.type == RegistryType::MultiString) {
        const QString text = decodeAnsi(data);
        data = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    const QString prefix = u"hex(%1):"_s.arg(static_cast<quint32>(value.type), 0, 16);
    return name + u'=' + hexList(prefix, data, name.size() + 1);
}

} // namespace

QString regFileText(const QList<RegistryEdit>& edits)
{
    QString text = u"Windows Registry Editor Version 5.00\r\n"_s;
    QString currentKey;
    bool inKey = false;
    for (const RegistryEdit& edit : edits) {
        const QString key = u"HKEY_CURRENT_USER\\"_s + normalizedKeyPath(edit.keyPath);
        switch (edit.kind) {
        case RegistryEdit::Kind::DeleteKeyTree:
            text += u"\r\n[-"_s + key + u"]\r\n"_s;
            // A deletion section takes no values, so the next edit must open its key again, even
            // if currentKey still matches.
            inKey = false;
            break;
        case RegistryEdit::Kind::CreateKey:
        case RegistryEdit::Kind::SetValue:
        case RegistryEdit::Kind::DeleteValue:
            if (!inKey || foldedName(key) != foldedName(currentKey)) {
                text += u"\r\n["_s + key + u"]\r\n"_s;
                currentKey = key;
                inKey = true;
            }
            // For CreateKey the section header is enough.
            if (edit.kind != RegistryEdit::Kind::CreateKey)
                text += valueLine(edit) + u"\r\n"_s;
            break;
        }
    }
    return text + u"\r\n"_s;
}

QByteArray encodeRegFile(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes += QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    return bytes;
}

} // namespace kalvento::registry
