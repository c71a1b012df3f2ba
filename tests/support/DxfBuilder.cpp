/*
 * Writes ASCII DXF as pairs of lines, a group code and its value, and reads such pairs back.
 * DrawingBuilder only collects entities; when its bytes are asked for, buildDxf passes them
 * through a Writer that appends tag after tag to one buffer. scanDxfEntities goes the other way
 * and files what it finds under the entity's handle. The version decides the text encoding in both
 * directions, but the scan leaves \U+ escapes as they stand.
 */
#include "DxfBuilder.h"

#include "TestFiles.h"

namespace kalvento::test {

namespace {

// Works on single UTF-16 units. Before R2018, U+00F6 becomes the one byte F6, while U+20AC becomes
// the seven characters \U+20AC, with toUpper raising the hex digits.
QByteArray encodeValue(DxfVersion version, const QString& text)
{
    if (version == DxfVersion::R2018)
        return text.toUtf8();
    QByteArray bytes;
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            bytes += QStringLiteral("\\U+%1")
                         .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                         .toUpper()
                         .toLatin1();
        else
            bytes += char(c.unicode());
    }
    return bytes;
}

QByteArray acadVer(DxfVersion version)
{
    switch (version) {
    case DxfVersion::R12:
        return "AC1009";
    case DxfVersion::R2000:
        return "AC1015";
    case DxfVersion::R2018:
        break;
    }
    return "AC1032";
}

// Collects the tags of one drawing in order. Nothing checks the structure, so the caller must open
// and close sections itself, and take() ends the writer's use by moving the buffer out.
class Writer {
public:
    explicit Writer(DxfVersion version) : m_version(version) {}
    void tag(int code, const QByteArray& value) { m_out += dxfTag(code, value, "\r\n"); }
    void text(int code, const QString& value) { tag(code, encodeValue(m_version, value)); }
    void point()
    {
        tag(10, "0.0");
        tag(20, "0.0");
        tag(30, "0.0");
    }
    // An unset colour writes no tag at all, which differs from writing the value 0.
    void colors(const std::optional<int>& color, const std::optional<quint32>& trueColor)
    {
        if (color)
            tag(62, QByteArray::number(*color));
        if (trueColor)
            tag(420, QByteArray::number(*trueColor));
    }
    void entity(const DxfEntity& e)
    {
        tag(0, e.type.toLatin1());
        tag(5, e.handle.toLatin1());
        text(8, e.layer);
        colors(e.color, e.trueColor);
        if (e.type == QLatin1String("INSERT")) {
            text(2, e.blockName);
            // Group 66 announces that attributes follow, up to a SEQEND. Both are therefore left
            // out when the insert has none.
            if (!e.attribs.isEmpty())
                tag(66, "1");
            point();
            int n = 0;
            for (const DxfAttrib& a : e.attribs) {
                tag(0, "ATTRIB");
                // The handle is built from the insert's own: insert 100 gets attributes 100A0,
                // 100A1 and so on.
                tag(5, (e.handle + QStringLiteral("A%1").arg(n++)).toLatin1());
                tag(330, e.handle.toLatin1());
                tag(8, "0");
                colors(a.color, a.trueColor);
                point();
                tag(40, "2.5");
                text(1, a.value);
                text(2, a.tag);
                tag(70, "0");
            }
            if (!e.attribs.isEmpty()) {
                tag(0, "SEQEND");
                tag(5, (e.handle + QStringLiteral("S")).toLatin1());
                tag(330, e.handle.toLatin1());
                tag(8, "0");
            }
        } else if (e.type == QLatin1String("MTEXT")) {
            point();
            tag(40, "2.5");
            // 250-character chunks in group 3, the rest in group 1.
            QString rest = e.text;
            // A text of 600 characters gives two chunks of 250 and a last one of 100. One of
            // exactly 250 skips the loop and goes whole into group 1, which is written even for an
            // empty text.
            while (rest.size() > 250) {
                text(3, rest.left(250));
                rest = rest.mid(250);
            }
            text(1, rest);
        } else if (e.type == QLatin1String("TEXT")) {
            point();
            tag(40, "2.5");
            text(1, e.text);
        } else {
            // Other types are all written with the points of a line from the origin to (1, 1, 0).
            point();
            tag(11, "1.0");
            tag(21, "1.0");
            tag(31, "0.0");
        }
    }
    // Empty content still gives a complete BLOCK and ENDBLK pair, so a drawing without paper or
    // definition entities keeps both blocks.
    void block(const QString& name, const QString& handle, const QVector<DxfEntity>& content)
    {
        tag(0, "BLOCK");
        tag(5, handle.toLatin1());
        tag(8, "0");
        text(2, name);
        tag(70, "0");
        point();
        text(3, name);
        tag(1, "");
        for (const DxfEntity& e : content)
            entity(e);
        tag(0, "ENDBLK");
        tag(5, (handle + QStringLiteral("E")).toLatin1());
        tag(8, "0");
    }
    QByteArray take() { return std::move(m_out); }

private:
    DxfVersion m_version;
    QByteArray m_out;
};

} // namespace

QByteArray dxfTag(int code, const QByteArray& value, const QByteArray& newline)
{
    // Code 0 becomes two spaces and "0", and 62 gets one space; a code of four digits is not cut.
    return QByteArray::number(code).rightJustified(3, ' ') + newline + value + newline;
}

QByteArray dxfTags(DxfTags tags, const QByteArray& newline)
{
    QByteArray out;
    for (const auto& [code, value] : tags)
        out += dxfTag(code, value, newline);
    return out;
}

// The entities go in unchanged, so the caller must have built them with the same newline.
QByteArray dxfDrawing(const QByteArray& acadVer, const QByteArray& entities,
                      const QByteArray& newline)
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

QByteArray buildDxf(DxfVersion version, const QVector<DxfEntity>& model,
                    const QVector<DxfEntity>& paper, const QVector<DxfEntity>& definition)
{
    Writer w(version);
    w.tag(999, "written by the test kit");
    w.tag(0, "SECTION");
    w.tag(2, "HEADER");
    w.tag(9, "$ACADVER");
    w.tag(1, acadVer(version));
    w.tag(9, "$DWGCODEPAGE");
    w.tag(3, "ANSI_1252");
    w.tag(0, "ENDSEC");
    w.tag(0, "SECTION");
    w.tag(2, "BLOCKS");
    w.block(QStringLiteral("TITLE"), QStringLiteral("B1"), definition);
    w.block(QStringLiteral("*Paper_Space0"), QStringLiteral("B2"), paper);
    w.tag(0, "ENDSEC");
    w.tag(0, "SECTION");
    w.tag(2, "ENTITIES");
    for (const DxfEntity& e : model)
        w.entity(e);
    w.tag(0, "ENDSEC");
    w.tag(0, "EOF");
    return w.take();
}

// A group 0 tag starts a new item and ends the one before. An ATTRIB is thus an entry of its own,
// and its value does not end up in the text of its INSERT.
QHash<QString, ScannedEntity> scanDxfEntities(const QByteArray& bytes, DxfVersion version)
{
    QHash<QString, ScannedEntity> result;
    const QList<QByteArray> lines = bytes.split('\n');
    ScannedEntity current;
    QString handle;
    // Items without a handle, such as SECTION or EOF, are dropped here. When a handle occurs
    // twice, the later item replaces the earlier one.
    const auto flush = [&] {
        if (!handle.isEmpty())
            result.insert(handle, current);
        handle.clear();
        current = {};
    };
    // Lines are taken in twos, so one line too many would turn values into codes from there on.
    // The bound also leaves out the empty piece that split gives after the last newline.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines.at(i).trimmed().toInt();
        QByteArray value = lines.at(i + 1);
        // Only the CR goes; spaces at either end belong to the value.
        if (value.endsWith('\r'))
            value.chop(1);
        const QString text =
            version == DxfVersion::R2018 ? QString::fromUtf8(value) : QString::fromLatin1(value);
        switch (code) {
        case 0:
            flush();
            current.type = text;
            break;
        case 5:
            handle = text;
            break;
        case 1:
        case 3:
            // In a BLOCK these groups hold names rather than text. Elsewhere, appending in file
            // order joins the chunks of a long MTEXT.
            if (current.type != QLatin1String("BLOCK"))
                current.text += text;
            break;
        case 62:
            current.color = text.trimmed().toInt();
            break;
        case 420:
            current.hasTrueColor = true;
            break;
        default:
            break;
        }
    }
    // The last item has no group 0 after it when the file stops early, so it is stored here.
    flush();
    return result;
}

// The reference points into the vector and holds only until the next add, so callers fill in the
// entity at once.
DxfEntity& DrawingBuilder::add(const QString& type, const QString& layer)
{
    DxfEntity entity;
    entity.type = type;
    // Numbering starts at 100 hex, above the block handles B1 and B2; the 27th entity gets 11A.
    entity.handle = QString::number(0x100 + m_entities.size(), 16).toUpper();
    entity.layer = layer;
    m_entities.push_back(entity);
    return m_entities.back();
}

DrawingBuilder& DrawingBuilder::insert(const QString& block, const QString& layer,
                                       const Attributes& attributes)
{
    DxfEntity& entity = add(QStringLiteral("INSERT"), layer);
    entity.blockName = block;
    for (const auto& [tag, value] : attributes)
        entity.attribs.push_back({tag, value});
    return *this;
}

DrawingBuilder& DrawingBuilder::text(const QString& value, const QString& layer)
{
    add(QStringLiteral("TEXT"), layer).text = value;
    return *this;
}

DrawingBuilder& DrawingBuilder::mtext(const QString& value, const QString& layer)
{
    add(QStringLiteral("MTEXT"), layer).text = value;
    return *this;
}

// Built anew on each call, so entities can be added afterwards and the drawing written again.
QByteArray DrawingBuilder::bytes() const
{
    return buildDxf(m_version, m_entities);
}

QString DrawingBuilder::write(const QString& folder, const QString& name) const
{
    const QString path = folder + QLatin1Char('/') + name;
    writeFile(path, bytes());
    return path;
}

} // namespace kalvento::test
