#pragma once

// The built-in drawing host's application object and its documents
// collection. Drawings are opened from their DXF files; the application keeps
// them open until they are closed or the application quits.

#include "platform/cad/CadAutomation.h"
#include "platform/cad/host/CadDialect.h"

#include <QVector>

#include <memory>

namespace kalvento::cad::host {

class HostDocument;

class HostApplication final : public Application,
                              public std::enable_shared_from_this<HostApplication> {
public:
    explicit HostApplication(Dialect dialect);

    bool visible() const override;
    void setVisible(bool visible) override;
    int windowState() const override;
    void setWindowState(int state) override;
    DocumentsPtr documents() const override;
    DocumentPtr activeDocument() const override;
    void quit() override;

    // What the documents collection and the documents ask of the application.
    DocumentPtr openDocument(const QString& path, std::optional<bool> readOnly);
    int documentCount() const;
    void forgetDocument(const HostDocument* document);

private:
    void ensureRunning() const;

    Dialect m_dialect;
    bool m_visible = false;
    int m_windowState = 1;
    bool m_quit = false;
    QVector<std::shared_ptr<HostDocument>> m_open; // the active document last
};

} // namespace kalvento::cad::host
