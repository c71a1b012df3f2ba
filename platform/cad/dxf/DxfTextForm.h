#pragma once

// The forms a drawing text takes on its way between the file and the
// automation boundary:
//   boundary form: every UTF-16 code unit above 0xFF written as "\U+XXXX"
//                  (upper-case hex), everything else as plain characters;
//   plain form:    the characters themselves;
//   file form:     control characters in caret form ("^J"; a caret is "^ "),
//                  and characters as "\U+XXXX" escapes (hex digits in
//                  either case), which a code-page file needs for every
//                  character its code page lacks, but any file may hold.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kalvento::cad::dxf {

// These return their argument unchanged (no copy) when there is nothing to do.

// A value as the file holds it, carets decoded -> boundary form. Each
// "\U+XXXX" escape stands for its code unit, whatever the case of its digits:
// 0xFF and below become the character, above it the escape in upper case;
// other code units above 0xFF are escaped. Plain text is thus escaped.
QString boundaryForm(QString text);

// The code unit of a "\U+XXXX" escape (either case) at `pos`, or -1.
int escapeValueAt(QStringView text, qsizetype pos);

// Appends "\U+XXXX" for one code unit.
void appendEscape(QString& out, char16_t unit);
// Writes it at `out`, which has room for 7 code units; returns the end.
QChar* writeEscape(QChar* out, char16_t unit);

// Boundary -> plain form: each "\U+XXXX" (either case of hex digits) above
// 0xFF becomes its code unit; a surrogate escape only when it forms a pair
// with the next one. Escapes of 0xFF and below stay as they are: written to
// a file they stand for their character just as well.
QString unescapeAbove0xFF(QString text);

// "^J" -> line feed, "^ " -> "^"; any other caret stays as it is.
QString caretDecode(QString text);
// The reverse: control characters below 0x20 -> "^" + (c + 64), "^" -> "^ ".
QString caretEncode(QString text);

// A text as a multi-line value writes it: each line break (CR LF, LF or CR)
// becomes "\P".
QString mtextLineBreaks(QString text);

// Splits the file form of a long MTEXT value into chunks of at most `limit`
// characters (a surrogate pair counts as one). A chunk never ends inside a
// "\U+XXXX" or "\M+cXXXX" escape, a caret pair or a surrogate pair: it ends
// before them instead. A value of up to `limit` characters gives one chunk;
// the last chunk goes into group 1, the others into group 3.
QStringList chunkMText(const QString& fileForm, int limit = 250);

} // namespace kalvento::cad::dxf
