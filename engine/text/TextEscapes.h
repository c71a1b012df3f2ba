#pragma once

#include <QString>

namespace kalvento {

// Drawing texts carry every code unit above 0xFF as "\U+" and four upper-case
// hex digits; word lists hold plain characters.
QString EncodeUnicode(const QString& text);
QString DecodeUnicode(const QString& text);
qint32 HexToLong(const QString& text);

} // namespace kalvento
