#pragma once

#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
// Readable failure messages for texts: printable ASCII as it stands, every
// other code unit as <hex>.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"';
    for (const QChar c : text) {
        const unsigned unit = c.unicode();
        if (unit >= 0x20 && unit < 0x7F)
            *out << char(unit);
        else
            *out << '<' << std::hex << unit << std::dec << '>';
    }
    *out << '"';
}
QT_END_NAMESPACE
