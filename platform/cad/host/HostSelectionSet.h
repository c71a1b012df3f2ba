#pragma once

// A named selection set of an open drawing: the entities a Select found, in
// the dialect of the host it belongs to.

#include "platform/cad/CadAutomation.h"

#include <QVector>

#include <memory>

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
    QVector<int> m_items; // entity numbers of the drawing's index
    bool m_deleted = false;
};

} // namespace kalvento::cad::host
