/*
 * Turns the text of a registry file into a list of edits in one pass, stopping at the first error.
 * Parser::run checks the header, joins continued lines and hands each result to keyLine or
 * valueLine. keyLine sets m_key, which the value lines after it depend on, so the order of lines
 * matters. The helpers signal errors by throwing ParseError, which run catches and returns as a
 * failed result without edits.
 */
#include "platform/registry/RegFileParser.h"

#include "platform/registry/AnsiText.h"

#include <QtEndian>

#include <optional>

namespace kalvento::registry {

namespace {

const QString kVersion5Header = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kVersion4Header = QStringLiteral("REGEDIT4");

// Carries no position: run adds the line number, since only it knows where the line began.
struct ParseError {
    QString message;
};

bool isRootOf(const QString& root, const char* longName, const char* shortName)
{
    return root.compare(QLatin1String(longName), Qt::CaseInsensitive) == 0 ||
           root.compare(QLatin1String(shortName), Qt::CaseInsensitive) == 0;
}

bool isOtherRoot(const QString& root)
{
    return isRootOf(root, "HKEY_LOCAL_MACHINE", "HKLM") ||
           isRootOf(root, "HKEY_CLASSES_ROOT", "HKCR") || isRootOf(root, "HKEY_USERS", "HKU") ||
           isRootOf(root, "HKEY_CURRENT_CONFIG", "HKCC") ||
           root.compare(QLatin1String("HKEY_DYN_DATA"), Qt::CaseInsensitive) == 0 ||
           root.compare(QLatin1String("HKEY_PERFORMANCE_DATA"), Qt::CaseInsensitive) == 0;
}

// The digit limit keeps the callers' toUInt from overflowing: two digits fit a byte, eight fit 32
// bits. Signs, blanks and a "0x" prefix are refused here, which toUInt alone would let through.
bool isHexDigits(QStringView text, qsizetype maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (const QChar c : text) {
        // isxdigit is not defined for values beyond unsigned char, so a character outside ASCII is
        // replaced by 'x', which is no hex digit.
        if (!isxdigit(c.unicode() < 128 ? c.toLatin1() : 'x'))
            return false;
    }
    return true;
}

// A quoted name or text starting at `pos` (on the opening quote). Only \\ and
// \" are escapes; any other backslash stands for itself. `pos` ends after the
// closing quote.
QString readQuoted(const QString& line, qsizetype& pos)
{
    QString text;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            pos = i + 1;
            return text;
        }
        // The text "C:\\a\b" reads as C:\a\b: the doubled backslash becomes one and the single one
        // stays. Stepping over the escaped character keeps an escaped quote from ending the text.
        if (c == QLatin1Char('\\') && i + 1 < line.size() &&
            (line.at(i + 1) == QLatin1Char('\\') || line.at(i + 1) == QLatin1Char('"'))) {
            text += line.at(++i);
            continue;
        }
        text += c;
    }
    throw ParseError{QStringLiteral("missing closing quote")};
}

QByteArray readHexBytes(const QString& list)
{
    QByteArray bytes;
    // Splitting an empty string would give one empty token, which fails the digit check, yet an
    // empty list is a valid value without bytes. A comma left at the end, as in "01,", does fail.
    if (list.trimmed().isEmpty())
        return bytes;
    for (const QString& token : list.split(QLatin1Char(','))) {
        const QString digits = token.trimmed();
        if (!isHexDigits(digits, 2))
            throw ParseError{QStringLiteral("bad hex byte \"%1\"").arg(digits)};
        bytes.append(static_cast<char>(digits.toUInt(nullptr, 16)));
    }
    return bytes;
}

bool isStringType(RegistryType type)
{
    return type == RegistryType::String || type == RegistryType::ExpandString ||
           type == RegistryType::MultiString;
}

class Parser {
public:
    RegParseResult run(const QString& text);

private:
    void keyLine(const QString& line);
    void valueLine(const QString& line);
    RegistryValue valueData(const QString& data);
    RegistryValue hexData(const QString& data);

    // Set by the header line: true when text given as hex is UTF-16LE, false when it is already
    // ANSI bytes.
    bool m_unicode = true;
    std::optional<QString> m_key; // the key that values go to
    QList<RegistryEdit> m_edits;
};

RegParseResult Parser::run(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }

    bool headerSeen = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Taken before continuation lines advance i, so an error in a wrapped hex list is reported
        // at the line where the list starts.
        const int lineNumber = static_cast<int>(i) + 1;
        QString line = lines.at(i).trimmed();
        try {
            if (!headerSeen) {
                if (line.isEmpty())
                    continue;
                if (line == kVersion5Header)
                    m_unicode = true;
                else if (line == kVersion4Header)
                    m_unicode = false;
                else
                    throw ParseError{QStringLiteral("not a registry file (no header line)")};
                headerSeen = true;
                continue;
            }
            // Comments are skipped before lines are joined, so a comment ending in a backslash
            // does not swallow the line after it.
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            // A trailing backslash continues a hex list on the next line.
            while (line.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
                line.chop(1);
                line += lines.at(++i).trimmed();
            }
            if (line.startsWith(QLatin1Char('[')))
                keyLine(line);
            else if (line.startsWith(QLatin1Char('@')) || line.startsWith(QLatin1Char('"')))
                valueLine(line);
            else
                throw ParseError{QStringLiteral("unrecognised line")};
        } catch (const ParseError& error) {
            return {false, lineNumber, error.message, {}};
        }
    }
    // Reached only when the text is empty or blank throughout; any other first line has been
    // accepted or refused in the loop.
    if (!headerSeen)
        return {false, 1, QStringLiteral("not a registry file (no header line)"), {}};
    return {true, 0, QString(), m_edits};
}

void Parser::keyLine(const QString& line)
{
    if (!line.endsWith(QLatin1Char(']')))
        throw ParseError{QStringLiteral("key line without closing bracket")};
    QString path = line.mid(1, line.size() - 2).trimmed();
    const bool remove = path.startsWith(QLatin1Char('-'));
    if (remove)
        path = path.mid(1);

    // "HKCU\Software\App" splits into the root "HKCU" and the path "Software\App". "HKCU" alone
    // leaves subKey empty, meaning the root itself, which may be opened but not deleted.
    const qsizetype slash = path.indexOf(QLatin1Char('\\'));
    const QString root = slash < 0 ? path : path.left(slash);
    const QString subKey = slash < 0 ? QString() : normalizedKeyPath(path.mid(slash + 1));
    if (isOtherRoot(root))
        throw ParseError{
            QStringLiteral("only HKEY_CURRENT_USER can be imported, not %1").arg(root)};
    if (!isRootOf(root, "HKEY_CURRENT_USER", "HKCU"))
        throw ParseError{QStringLiteral("unknown root key \"%1\"").arg(root)};

    if (remove) {
        if (subKey.isEmpty())
            throw ParseError{QStringLiteral("a root key cannot be deleted")};
        m_edits.append({RegistryEdit::Kind::DeleteKeyTree, subKey, {}, {}});
        // With no current key, valueLine refuses any values that follow until another key line
        // opens one.
        m_key.reset();
    } else {
        // Added even when no values follow, so a key line on its own still asks for its key.
        m_edits.append({RegistryEdit::Kind::CreateKey, subKey, {}, {}});
        m_key = subKey;
    }
}

void Parser::valueLine(const QString& line)
{
    qsizetype pos = 0;
    QString name;
    // "@" stands for the default value, whose name stays empty. In the other case readQuoted moves
    // pos past the closing quote.
    if (line.startsWith(QLatin1Char('@')))
        pos = 1;
    else
        name = readQuoted(line, pos);
    while (pos < line.size() && line.at(pos).isSpace())
        ++pos;
    if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
        throw ParseError{QStringLiteral("\"=\" expected after the value name")};
    if (!m_key)
        throw ParseError{QStringLiteral("value outside a key")};

    const QString data = line.mid(pos + 1).trimmed();
    // Only a bare dash deletes. The string "-" still has its quotes at this point and goes on to
    // valueData.
    if (data == QLatin1String("-")) {
        m_edits.append({RegistryEdit::Kind::DeleteValue, *m_key, name, {}});
        return;
    }
    m_edits.append({RegistryEdit::Kind::SetValue, *m_key, name, valueData(data)});
}

RegistryValue Parser::valueData(const QString& data)
{
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        const QString text = readQuoted(data, pos);
        if (!data.mid(pos).trimmed().isEmpty())
            throw ParseError{QStringLiteral("unexpected text after the closing quote")};
        return RegistryValue::string(text);
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QString digits = data.mid(6).trimmed();
        if (!isHexDigits(digits, 8))
            throw ParseError{QStringLiteral("a dword needs 1 to 8 hex digits")};
        return RegistryValue::dword(digits.toUInt(nullptr, 16));
    }
    if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive))
        return hexData(data);
    throw ParseError{QStringLiteral("unrecognised value data")};
}

RegistryValue Parser::hexData(const QString& data)
{
    RegistryType type = RegistryType::Binary;
    // Index where the colon must stand: 3 for "hex:". In "hex(2):25,00" the closing bracket is at
    // 5, so the number is "2" and the colon is expected at 6.
    qsizetype colon = 3;
    if (data.size() > 3 && data.at(3) == QLatin1Char('(')) {
        const qsizetype close = data.indexOf(QLatin1Char(')'), 4);
        const QString number = close < 0 ? QString() : data.mid(4, close - 4).trimmed();
        if (!isHexDigits(number, 8))
            throw ParseError{QStringLiteral("bad value type in hex(...)")};
        // The number is hexadecimal, so hex(b) means type 11. It is not checked against the named
        // types; an unnamed one keeps its bytes unconverted.
        type = static_cast<RegistryType>(number.toUInt(nullptr, 16));
        colon = close + 1;
    }
    if (colon >= data.size() || data.at(colon) != QLatin1Char(':'))
        throw ParseError{QStringLiteral("\":\" expected after hex")};

    QByteArray bytes = readHexBytes(data.mid(colon + 1));
    // Two bytes make one UTF-16 unit: 41,00,00,00 becomes "A" and a NUL, then the ANSI bytes 41
    // 00. Terminators are converted like other characters, neither added nor removed.
    if (isStringType(type) && m_unicode) {
        if (bytes.size() % 2 != 0)
            throw ParseError{QStringLiteral("UTF-16 text with an odd number of bytes")};
        QString text(bytes.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
        bytes = encodeAnsi(text);
    }
    return {type, bytes};
}

} // namespace

RegParseResult parseRegText(const QString& text)
{
    return Parser().run(text);
}

} // namespace kalvento::registry
