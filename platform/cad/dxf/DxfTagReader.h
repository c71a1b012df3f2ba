#pragma once

// The lowest layer of the drawing host: an ASCII DXF file is a list of tags of
// two lines each, a group code and its value. The reader walks a byte range of
// the file and reports each tag as byte positions, so that the layers above can
// copy untouched bytes and substitute only the values they change.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kalvento::cad::dxf {

struct Tag {
    int code = 0;
    qint64 begin = 0;      // first byte of the group-code line
    qint64 valueBegin = 0; // first byte of the value line
    qint64 valueEnd = 0;   // end of the value, its line end excluded
    qint64 end = 0;        // first byte after the value line's line end
    int line = 0;          // 1-based line number of the group-code line
};

// A reading error and the line it was found on.
struct ReadError {
    int line = 0;
    QString message;

    QString toString() const;
};

class TagReader {
public:
    // Reads bytes[begin, end); `firstLine` is the line number at `begin`.
    TagReader(const QByteArray& bytes, qint64 begin, qint64 end, int firstLine = 1);
    explicit TagReader(const QByteArray& bytes);

    // The next tag. False at the end of the range and on an error; error()
    // tells the two apart.
    bool next(Tag& tag);
    const std::optional<ReadError>& error() const { return m_error; }
    bool atEnd() const { return m_pos >= m_end; }
    // The line number of the next line to be read.
    int line() const { return m_line; }

    QByteArrayView value(const Tag& tag) const
    {
        return QByteArrayView(m_data + tag.valueBegin, tag.valueEnd - tag.valueBegin);
    }

private:
    // One line: content [begin, contentEnd) and the start of the next line.
    bool readLine(qint64& begin, qint64& contentEnd, qint64& next);
    bool fail(int line, const QString& message);
    bool quickCodeLine(int& code, qint64& valueBegin);

    const char* m_data;
    qint64 m_pos;
    qint64 m_end;
    int m_line;
    std::optional<ReadError> m_error;
};

// The value with surrounding blanks removed (group-code lines, keywords).
QByteArrayView trimmed(QByteArrayView value);

// Parses a group code or an integer value: optional blanks and sign, digits.
std::optional<int> parseInteger(QByteArrayView text);

} // namespace kalvento::cad::dxf
