/*
 * Guesses a file's kind from its first bytes, then hands the whole file to Parser, which fills the
 * index in place. Binary DXF and DWG are turned away before any parsing; an Unknown head still
 * goes to the parser, whose own error then reaches the caller.
 */
#include "platform/cad/dxf/DxfIndex.h"

#include "platform/cad/dxf/DxfParser.h"

namespace kalvento::cad::dxf {

namespace {

constexpr QByteArrayView BinarySentinel("AutoCAD Binary DXF");
constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

} // namespace

FileKind sniffFileKind(QByteArrayView head)
{
    if (head.startsWith(BinarySentinel))
        return FileKind::BinaryDxf;
    if (head.startsWith("AC1") || head.startsWith("AC2") || head.startsWith("MC0."))
        return FileKind::Dwg;
    // The mark must go before the number is parsed: EF BB BF followed by "0\r\n" is cut down to
    // "0", which makes the file AsciiDxf.
    QByteArrayView text = head.startsWith(Utf8Bom) ? head.sliced(Utf8Bom.size()) : head;
    const qsizetype newline = text.indexOf('\n');
    if (newline >= 0)
        text = text.first(newline);
    if (text.endsWith('\r'))
        text.chop(1);
    const auto firstCode = parseInteger(text);
    return firstCode ? FileKind::AsciiDxf : FileKind::Unknown;
}

IndexResult indexDrawing(const QByteArray& bytes, const fileio::FileMapping* mapping,
                         const IndexOptions& options)
{
    IndexResult result;
    switch (sniffFileKind(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 64)))) {
    case FileKind::BinaryDxf:
        result.error = ReadError{1, QStringLiteral("binary DXF is not supported")};
        return result;
    case FileKind::Dwg:
        result.error = ReadError{1, QStringLiteral("a DWG file, not a DXF file")};
        return result;
    case FileKind::AsciiDxf:
    case FileKind::Unknown:
        break;
    }
    const qsizetype newline = bytes.indexOf('\n');
    // The first line alone decides. For "0\r\n" the newline is at 2 and byte 1 is '\r', giving
    // "\r\n"; a file without a newline gets "\n".
    result.index.lineEnd = (newline > 0 && bytes[newline - 1] == '\r') ? "\r\n" : "\n";
    const qint64 start = bytes.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    makeRoomFor(result.index, bytes.size());
    Parser parser(bytes, start, result.index, mapping, options);
    if (!parser.run()) {
        result.error = parser.error();
        // The parser writes straight into result.index, so a failed run leaves it half filled;
        // clearing it keeps partial entities from the caller.
        result.index = DrawingIndex();
    }
    result.partsTaken = parser.partsTaken();
    return result;
}

} // namespace kalvento::cad::dxf
