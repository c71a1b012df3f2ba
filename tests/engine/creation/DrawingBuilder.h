/*
 * Collects DXF group codes and their values in one ordered list and turns that list into a file
 * image on request. Each entity call appends its pairs and returns the builder, so calls chain and
 * the entities stand in the file in call order. Values stay unencoded until the bytes are asked
 * for; there the version decides both the header and the way characters are written. Building the
 * bytes leaves the list as it was, so one builder can write several files.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

#include <utility>

namespace kalvento::test {

// Writes small ASCII DXF drawings for the job tests: block references with
// attributes, TEXT and MTEXT entities, each on a layer. R12 files are in
// code page 1252 and carry characters above 0xFF as \U+XXXX escapes; R2018
// files are UTF-8.
class DrawingBuilder {
public:
    enum class Version { R12, R2018 };
    using Attributes = QVector<std::pair<QString, QString>>; // tag, value

    explicit DrawingBuilder(Version version = Version::R12) : m_version(version) {}

    // Attributes make the INSERT carry group 66, which tells a reader that ATTRIB records follow
    // until a SEQEND. Without attributes both are left out, as a flagged INSERT with no SEQEND
    // would make a reader take the next entity for part of the block.
    DrawingBuilder& insert(const QString& block, const QString& layer,
                           const Attributes& attributes = {})
    {
        tag(0, QStringLiteral("INSERT"));
        tag(8, layer);
        if (!attributes.isEmpty())
            tag(66, QStringLiteral("     1"));
        tag(2, block);
        point();
        // The pair holds the tag first, but the value goes out first, under code 1, and the tag
        // after it under code 2.
        for (const auto& [attributeTag, value] : attributes) {
            tag(0, QStringLiteral("ATTRIB"));
            tag(8, layer);
            point();
            tag(40, QStringLiteral("2.5"));
            tag(1, value);
            tag(2, attributeTag);
            tag(70, QStringLiteral("     0"));
        }
        if (!attributes.isEmpty()) {
            tag(0, QStringLiteral("SEQEND"));
            tag(8, layer);
        }
        return *this;
    }

    DrawingBuilder& text(const QString& value, const QString& layer = QStringLiteral("0"))
    {
        tag(0, QStringLiteral("TEXT"));
        tag(8, layer);
        point();
        tag(40, QStringLiteral("2.5"));
        tag(1, value);
        return *this;
    }

    DrawingBuilder& mtext(const QString& value, const QString& layer = QStringLiteral("0"))
    {
        tag(0, QStringLiteral("MTEXT"));
        tag(8, layer);
        point();
        tag(40, QStringLiteral("2.5"));
        tag(1, value);
        return *this;
    }

    QByteArray bytes() const
    {
        const bool r12 = m_version == Version::R12;
        QByteArray out;
        auto put = [&](int code, const QByteArray& value) {
            // Each pair takes two lines ended by CR LF, with the code padded to three places: code
            // 0 and "SECTION" give "  0" and then "SECTION".
            out += QByteArray::number(code).rightJustified(3, ' ') + "\r\n" + value + "\r\n";
        };
        put(0, "SECTION");
        put(2, "HEADER");
        put(9, "$ACADVER");
        put(1, r12 ? "AC1009" : "AC1032");
        put(9, "$DWGCODEPAGE");
        put(3, "ANSI_1252");
        put(0, "ENDSEC");
        put(0, "SECTION");
        put(2, "ENTITIES");
        for (const auto& [code, value] : m_tags)
            put(code, encode(value));
        put(0, "ENDSEC");
        put(0, "EOF");
        return out;
    }

    // Writes the drawing into `folder` and returns its path.
    QString write(const QString& folder, const QString& name) const
    {
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes());
        return path;
    }

private:
    // The value must not hold a line break: it would add a line and shift every code and value
    // after it.
    void tag(int code, const QString& value) { m_tags.append({code, value}); }
    void point()
    {
        tag(10, QStringLiteral("0.0"));
        tag(20, QStringLiteral("0.0"));
        tag(30, QStringLiteral("0.0"));
    }

    // R12 writes one byte for each character up to 0xFF, so "ä" is the byte E4, while "Ω" (U+03A9)
    // becomes the seven characters \U+03A9. A character beyond U+FFFF gives two escapes, one for
    // each surrogate.
    QByteArray encode(const QString& value) const
    {
        if (m_version == Version::R2018)
            return value.toUtf8();
        QByteArray bytes;
        for (const QChar c : value) {
            if (c.unicode() <= 0xFF)
                bytes += char(c.unicode());
            else
                bytes += QStringLiteral("\\U+%1")
                             .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                             .toUpper()
                             .toLatin1();
        }
        return bytes;
    }

    Version m_version;
    QVector<std::pair<int, QString>> m_tags;
};

} // namespace kalvento::test
