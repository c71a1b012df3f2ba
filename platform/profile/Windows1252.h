#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace kalvento::profile {

// Windows-1252, the code page of settings files brought over from Windows.
// Decoding maps every byte to one character: the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
// characters of the same number, as Windows maps them, so any byte sequence
// decodes and encodes back unchanged.
QString decodeWindows1252(QByteArrayView bytes);

// The bytes of `text` in Windows-1252, or nothing when a character of it has
// no place in the code page.
std::optional<QByteArray> encodeWindows1252(QStringView text);

} // namespace kalvento::profile
