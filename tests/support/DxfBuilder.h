#pragma once

// Writes small ASCII DXF drawings on the fly for the tests and benchmarks, and
// scans the entities of a saved drawing back by handle, so that what the code
// under test wrote can be checked without going through it. Three levels:
// single tags, entity descriptions written as a whole drawing, and a
// DrawingBuilder that adds entities one call at a time.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <initializer_list>
#include <optional>
#include <utility>

namespace kalvento::test {

// Group codes right-aligned to three characters, as CAD programs write them.
QByteArray dxfTag(int code, const QByteArray& value, const QByteArray& newline = "\n");

using DxfTags = std::initializer_list<std::pair<int, QByteArray>>;
QByteArray dxfTags(DxfTags tags, const QByteArray& newline = "\n");

// A drawing of one ENTITIES section holding `entities`, with a header that
// names the version (and, before R2007, the code page).
QByteArray dxfDrawing(const QByteArray& acadVer, const QByteArray& entities,
                      const QByteArray& newline = "\n");

// R12 and R2000 files are in code page 1252 and carry characters above 0xFF
// as \U+XXXX escapes; R2018 files are UTF-8.
enum class DxfVersion { R12, R2000, R2018 };

struct DxfAttrib {
    DxfAttrib(QString t, QString v, std::optional<int> c = std::nullopt,
              std::optional<quint32> tc = std::nullopt)
        : tag(std::move(t)), value(std::move(v)), color(c), trueColor(tc)
    {
    }
    QString tag;
    QString value; // plain characters
    std::optional<int> color;
    std::optional<quint32> trueColor;
};

struct DxfEntity {
    QString type; // "INSERT", "TEXT", "MTEXT", "LINE"
    QString handle;
    QString blockName; // INSERT
    QString text;      // TEXT, MTEXT
    QVector<DxfAttrib> attribs;
    std::optional<int> color;
    std::optional<quint32> trueColor;
    QString layer = QStringLiteral("0");
};

// A drawing with `model` in ENTITIES, `paper` in the layout block
// "*Paper_Space0" and `definition` inside the ordinary block "TITLE". Lines
// end in CR LF.
QByteArray buildDxf(DxfVersion version, const QVector<DxfEntity>& model,
                    const QVector<DxfEntity>& paper = {},
                    const QVector<DxfEntity>& definition = {});

// An entity of a saved drawing as its own tags give it.
struct ScannedEntity {
    QString type;
    QString text; // groups 3 and 1 joined, decoded (before R2018: Latin-1 bytes)
    std::optional<int> color;
    bool hasTrueColor = false;
};

// Every entity with a handle, anywhere in the file.
QHash<QString, ScannedEntity> scanDxfEntities(const QByteArray& bytes, DxfVersion version);

// A drawing of block references with attributes, TEXT and MTEXT entities in
// model space, each on a layer, in the order they are added; handles are
// numbered as they come.
class DrawingBuilder {
public:
    using Attributes = QVector<std::pair<QString, QString>>; // tag, value

    explicit DrawingBuilder(DxfVersion version = DxfVersion::R12) : m_version(version) {}

    DrawingBuilder& insert(const QString& block, const QString& layer,
                           const Attributes& attributes = {});
    DrawingBuilder& text(const QString& value, const QString& layer = QStringLiteral("0"));
    DrawingBuilder& mtext(const QString& value, const QString& layer = QStringLiteral("0"));

    QByteArray bytes() const;
    // Writes the drawing into `folder` and returns its path.
    QString write(const QString& folder, const QString& name) const;

private:
    DxfEntity& add(const QString& type, const QString& layer);

    DxfVersion m_version;
    QVector<DxfEntity> m_entities;
};

} // namespace kalvento::test
