#pragma once

// Turns the bytes of a drawing's text values into the boundary form and back.
// Files from R2007 (AC1021) on are UTF-8; older files are in the code page
// that $DWGCODEPAGE names (Windows-1252 when it is missing).

#include "platform/memory/BulkAllocator.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <memory>

namespace kalvento::cad::dxf {

class TextCodec {
public:
    // Null when the drawing's code page is not known here.
    static std::unique_ptr<TextCodec> forDrawing(int acadVersion, QByteArrayView dwgCodePage);
    static std::unique_ptr<TextCodec> utf8();

    bool isUtf8() const { return m_utf8; }
    QString name() const;

    // File bytes -> boundary form, whatever the file holds: carets decoded,
    // each "\U+XXXX" escape taken for its code unit (see boundaryForm), a
    // leading U+FEFF kept.
    QString decode(QByteArrayView bytes) const;
    // Boundary form -> file form: carets encoded and, in a code-page file,
    // characters the code page lacks written as "\U+XXXX".
    QString toFileForm(const QString& boundary) const;
    // File form -> bytes (every character of a file form can be encoded).
    QByteArray toBytes(QStringView fileForm) const;
    // The characters of a value as they stand in the file (no caret decoding).
    QString bytesToFileForm(QByteArrayView bytes) const;

    QByteArray encode(const QString& boundary) const { return toBytes(toFileForm(boundary)); }
    // Appends encode(boundary) to `out`; for UTF-8 drawings in one pass
    // without temporary strings (texts are written by the hundred thousand).
    void encodeInto(memory::BulkBytes& out, QStringView boundary) const;

private:
    // nullptr: UTF-8.
    explicit TextCodec(const char* converterName);
    bool encodesExactly(QStringView text) const;
    static bool decodeUtf8Directly(QByteArrayView bytes, QString& text);

    bool m_utf8 = true;
    mutable QStringDecoder m_decoder;
    mutable QStringEncoder m_encoder;
};

// The DXF version number of an $ACADVER value ("AC1015" -> 1015), or 0.
int acadVersionNumber(QByteArrayView acadVer);

} // namespace kalvento::cad::dxf
