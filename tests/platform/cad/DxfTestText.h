#pragma once

// Builds small ASCII DXF texts for tests: tags as (group code, value) pairs,
// group codes right-aligned to three characters as CAD programs write them.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <initializer_list>
#include <utility>

namespace kalvento::test {

using DxfTags = std::initializer_list<std::pair<int, QByteArray>>;

inline QByteArray dxfTags(DxfTags tags, const QByteArray& newline = "\n")
{
    QByteArray out;
    for (const auto& [code, value] : tags)
        out += QByteArray::number(code).rightJustified(3, ' ') + newline + value + newline;
    return out;
}

// A drawing of one ENTITIES section holding `entities`, with a header that
// names the version (and, before R2007, the code page).
inline QByteArray dxfDrawing(const QByteArray& acadVer, const QByteArray& entities,
                             const QByteArray& newline = "\n")
{
    return dxfTags({{0, "SECTION"},
                    {2, "HEADER"},
                    {9, "$ACADVER"},
                    {1, acadVer},
                    {9, "$DWGCODEPAGE"},
                    {3, "ANSI_1252"},
                    {0, "ENDSEC"},
                    {0, "SECTION"},
                    {2, "ENTITIES"}},
                   newline) +
           entities + dxfTags({{0, "ENDSEC"}, {0, "EOF"}}, newline);
}

inline QByteArray readFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

inline bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace kalvento::test
