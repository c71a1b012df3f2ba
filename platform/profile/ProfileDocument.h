#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace kalvento::profile {

// How the bytes of a settings file are read: UTF-8 when they are valid UTF-8
// (or start with its byte-order mark), Windows-1252 otherwise.
enum class TextEncoding { Utf8, Windows1252 };

// A settings file in the private-profile layout, kept as its lines with their
// own bytes and line ends, so that a change touches only the line it is about
// and every other byte of the file stays as it was.
//
// Lines are told apart the way Windows reads them: "[name]" (up to the last
// "]" of the line) starts a section; "name=value" is a key of the section
// above it; a line whose first non-blank character is ";" is a comment;
// anything else (blank lines, a "[" line without "]", lines without "=") is
// kept but means nothing. Names compare without regard to case; blanks around
// names and values do not count. When a section or a key occurs more than
// once, the first one counts, for reading and for writing alike.
class ProfileDocument {
public:
    static ProfileDocument fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    TextEncoding encoding() const { return m_encoding; }

    // The value of `key` in the first section named `section`, with the
    // blanks around it removed, or nothing when the section or key is absent.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Sets `key` of `section` to `value`: the value of an existing key is
    // replaced on its own line (everything up to its "=" stays); a missing
    // key is added after the last key of the section, a missing section at
    // the end of the file. Returns false, and changes nothing, when the names
    // or the value cannot stand on one line of the file (see isWritable) or
    // the file is in an encoding this class does not write (UTF-16).
    //
    // A Windows-1252 file stays Windows-1252 when the value fits the code
    // page; otherwise the whole file is converted to UTF-8, so that it stays
    // in one encoding and no character is lost.
    bool setValue(QStringView section, QStringView key, QStringView value);

    // Whether a section name, key name and value can be written as one line
    // that reads back under the same names: no line break or NUL in any of
    // them, names that are not blank, and a key name that cannot be taken
    // for a section, a comment or a key with another name ("=" inside, ";" or
    // "[" in front). Such input is refused rather than allowed to add lines.
    static bool isWritable(QStringView section, QStringView key, QStringView value);

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        QByteArray text;   // the line's bytes without its line end
        QByteArray ending; // "\r\n", "\n", "\r", or empty on a last line without one
        LineKind kind = LineKind::Other;
        QString name;          // section or key name, without surrounding blanks
        qsizetype valueAt = 0; // Key: offset of the byte after "="
    };

    void classify(Line& line) const;
    QString decode(QByteArrayView bytes) const;
    QByteArray encode(QStringView text);
    void convertToUtf8();
    std::optional<std::size_t> findSection(QStringView section) const;
    std::optional<std::size_t> findKey(std::size_t sectionLine, QStringView key) const;
    void insertLine(std::size_t position, QByteArray text);
    void appendLine(QByteArray text);
    QByteArray defaultEnding() const;

    QByteArray m_byteOrderMark;
    bool m_utf16 = false;
    TextEncoding m_encoding = TextEncoding::Utf8;
    std::vector<Line> m_lines;
};

} // namespace kalvento::profile
