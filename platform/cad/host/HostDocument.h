#pragma once

// An open drawing of the built-in host: its DXF file's content, its named
// selection sets (they live with the open drawing, not in the file) and the
// saving on Close.

#include "platform/cad/CadAutomation.h"
#include "platform/cad/host/CadDialect.h"

#include <QVector>

#include <memory>

namespace kalvento::cad::dxf {
class Drawing;
}

namespace kalvento::cad::host {

class HostApplication;
class HostSelectionSet;

class HostDocument final : public Document, public std::enable_shared_from_this<HostDocument> {
public:
    HostDocument(std::weak_ptr<HostApplication> application, Dialect dialect, QString fullName,
                 bool readOnly, std::unique_ptr<dxf::Drawing> drawing);
    ~HostDocument() override;

    QString fullName() const override;
    SelectionSetsPtr selectionSets() const override;
    void close(bool saveChanges) override;

    const Dialect& dialect() const { return m_dialect; }
    // The drawing; raises ObjectMissing once the document is closed.
    dxf::Drawing& drawing() const;
    // The named sets in the order they were added.
    QVector<std::shared_ptr<HostSelectionSet>>& sets() { return m_sets; }
    // Closes without saving (the application quits).
    void discard();

private:
    void ensureOpen() const;

    std::weak_ptr<HostApplication> m_application;
    Dialect m_dialect;
    QString m_fullName;
    bool m_readOnly;
    std::unique_ptr<dxf::Drawing> m_drawing;
    QVector<std::shared_ptr<HostSelectionSet>> m_sets;
};

} // namespace kalvento::cad::host
