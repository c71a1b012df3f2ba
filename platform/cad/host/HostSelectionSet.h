#pragma once

// A named selection set of an open drawing: the entities a Select found, in
// the dialect of the host it belongs to.

#include "platform/cad/CadAutomation.h"
#include "platform/memory/BulkAllocator.h"

#include <memory>
#include <vector>

namespace kalvento::cad::host {

class HostDocument;

class HostSelectionSet final : public SelectionSet {
public:
    HostSelectionSet(std::weak_ptr<HostDocument> document, QString name);

    QString name() const override;
    void clear() override;
    void deleteSet() override;
    void select(int mode, const std::optional<Point3>& corner1,
                const std::optional<Point3>& corner2, const SelectionFilter& filter) override;
    int count() const override;
    EntityPtr item(int index) const override;

private:
    std::shared_ptr<HostDocument> document() const;

    std::weak_ptr<HostDocument> m_document;
    QString m_name;
    // Entity numbers of the drawing's index: hundreds of thousands of them
    // when a large drawing's texts are selected.
    std::vector<int, memory::BulkAllocator<int>> m_items;
    bool m_deleted = false;
};

} // namespace kalvento::cad::host
