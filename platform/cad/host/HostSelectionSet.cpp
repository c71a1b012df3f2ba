#include "platform/cad/host/HostSelectionSet.h"

#include "platform/cad/dxf/DxfDrawing.h"
#include "platform/cad/host/FilterExpression.h"
#include "platform/cad/host/HostDocument.h"
#include "platform/cad/host/HostEntity.h"
#include "platform/cad/host/HostErrors.h"

#include <QSet>
#include <QVarLengthArray>

#include <iterator>

namespace kalvento::cad::host {

HostSelectionSet::HostSelectionSet(std::weak_ptr<HostDocument> document, QString name)
    : m_document(std::move(document)), m_name(std::move(name))
{
}

std::shared_ptr<HostDocument> HostSelectionSet::document() const
{
    auto document = m_document.lock();
    if (!document || m_deleted)
        raiseObjectGone("selection set");
    document->drawing(); // raises once the drawing is closed
    return document;
}

QString HostSelectionSet::name() const
{
    document();
    return m_name;
}

void HostSelectionSet::clear()
{
    document();
    m_items.clear();
}

void HostSelectionSet::deleteSet()
{
    auto owner = document();
    owner->sets().removeIf([this](const auto& set) { return set.get() == this; });
    m_items.clear();
    m_deleted = true;
}

void HostSelectionSet::select(int mode, const std::optional<Point3>& corner1,
                              const std::optional<Point3>& corner2, const SelectionFilter& filter)
{
    auto owner = document();
    const Dialect& dialect = owner->dialect();
    if (mode != dialect.selectAllMode())
        raise(AutomationErrorNumber::InvalidCall,
              QStringLiteral("Selection mode %1 is not supported; use %2 to select all")
                  .arg(mode)
                  .arg(dialect.selectAllMode()));
    if (dialect.selectTakesNoCorners() && (corner1 || corner2))
        raise(AutomationErrorNumber::InvalidCall,
              QStringLiteral("Selection mode %1 takes no corner points").arg(mode));
    const FilterExpression expression(filter);

    const dxf::Drawing& drawing = owner->drawing();
    const auto& entities = drawing.entities();
    // Select adds to what the set holds, each entity once.
    QSet<int> present;
    if (!m_items.empty())
        present = QSet<int>(m_items.cbegin(), m_items.cend());
    // Most filters are settled by the entity type alone: that verdict is
    // worked out once per type.
    enum Verdict : qint8 { NotYet, Never, Always, Depends };
    QVarLengthArray<Verdict, 64> verdicts(drawing.typeKeyCount(), NotYet);
    const auto verdictFor = [&](int entity) {
        const int key = drawing.typeKey(entity);
        if (key < 0)
            return Depends;
        if (verdicts[key] == NotYet) {
            const std::optional<bool> byType = expression.matchesType(drawing.typeName(entity));
            verdicts[key] = !byType ? Depends : *byType ? Always : Never;
        }
        return verdicts[key];
    };
    // Room for every entity at once, so that the list never moves: what stays
    // unused is address space only.
    m_items.reserve(m_items.size() + entities.size());
    // Model space first, then the paper-space layouts; never the ATTRIBs,
    // which belong to their INSERT.
    for (const bool layouts : {false, true}) {
        for (int entity = 0; entity < std::ssize(entities); ++entity) {
            const dxf::EntityRecord& record = entities[entity];
            if (record.kind == dxf::EntityKind::Attrib || record.inLayoutBlock != layouts ||
                (!present.isEmpty() && present.contains(entity)))
                continue;
            const Verdict verdict = verdictFor(entity);
            const bool passes =
                verdict == Always || (verdict == Depends && expression.matches([&](int code) {
                    return drawing.firstValue(entity, code);
                }));
            if (passes)
                m_items.push_back(entity);
        }
    }
}

int HostSelectionSet::count() const
{
    document();
    return int(m_items.size());
}

EntityPtr HostSelectionSet::item(int index) const
{
    auto owner = document();
    const int position = index - owner->dialect().firstItemIndex();
    if (position < 0 || position >= std::ssize(m_items))
        raise(AutomationErrorNumber::IndexOutOfRange,
              QStringLiteral("Selection set \"%1\" has no item %2").arg(m_name).arg(index));
    // Selections are walked in order: the next item's texts start loading now.
    if (position + 1 < std::ssize(m_items))
        owner->drawing().prefetchTexts(m_items[position + 1]);
    return std::make_shared<HostEntity>(owner, m_items[position]);
}

} // namespace kalvento::cad::host
