// Fuzz entry point of the DXF reader and writer: any bytes must open or be
// refused, never crash or hang. Indexing in parts must give what one pass
// gives. A drawing that opens must write back byte for byte, and after its
// texts and colours are changed it must write a drawing that opens again with
// the new texts.
#include "platform/cad/dxf/DxfDrawing.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using kalvento::cad::dxf::Drawing;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        using kalvento::cad::dxf::indexDrawing;
        const auto one = indexDrawing(bytes, nullptr, {.threads = 1});
        const auto parts = indexDrawing(bytes, nullptr, {.threads = 3, .leastPart = 1});
        check(parts.index == one.index && parts.error.has_value() == one.error.has_value());
        check(!one.error ||
              (parts.error->line == one.error->line && parts.error->message == one.error->message));
    }
    kalvento::cad::dxf::OpenResult opened = Drawing::fromBytes(bytes);
    if (!opened.drawing) {
        check(opened.error.has_value());
        return 0;
    }
    Drawing& drawing = *opened.drawing;
    check(drawing.serialize() == bytes);

    const int entities = std::min<int>(int(drawing.entities().size()), 64);
    QVector<std::optional<QString>> written(entities);
    for (int entity = 0; entity < entities; ++entity) {
        (void)drawing.typeName(entity);
        (void)drawing.layer(entity);
        (void)drawing.firstValue(entity, 2);
        if (const std::optional<QString> text = drawing.text(entity)) {
            const QString changed =
                QStringLiteral("^x\\U+0416") + text->left(300) + QStringLiteral("\n\\U+D83D");
            if (drawing.setText(entity, changed))
                written[entity] = drawing.text(entity);
        }
        drawing.setColor(entity, qint16(entity % 257));
    }
    kalvento::cad::dxf::OpenResult again = Drawing::fromBytes(drawing.serialize());
    check(again.drawing != nullptr);
    check(again.drawing->entities().size() == drawing.entities().size());
    for (int entity = 0; entity < entities; ++entity)
        if (written[entity])
            check(again.drawing->text(entity) == written[entity]);
    return 0;
}
