/*
 * Opens DXF files as drawings and keeps them in m_open, ordered so that the active one is last.
 * The calls other than forgetDocument() go through ensureRunning() first and fail once quit() has
 * run. The application owns its documents, while they and the documents collection point back to
 * it weakly, so neither keeps it alive.
 */
#include "platform/cad/host/HostApplication.h"

#include "platform/cad/CadRunningObjects.h"
#include "platform/cad/dxf/DxfDrawing.h"
#include "platform/cad/host/HostDocument.h"
#include "platform/cad/host/HostErrors.h"
#include "platform/fileio/FileReading.h"

#include <QFileInfo>

#include <cerrno>

namespace kalvento::cad::host {

namespace {

class HostDocuments final : public Documents {
public:
    explicit HostDocuments(std::weak_ptr<HostApplication> app) : m_app(std::move(app)) {}

    int count() const override { return application()->documentCount(); }
    DocumentPtr open(const QString& path, std::optional<bool> readOnly) override
    {
        return application()->openDocument(path, readOnly);
    }

private:
    // Locks the pointer anew for each call, so a collection that a caller kept too long raises an
    // error instead of reaching a dead application.
    std::shared_ptr<HostApplication> application() const
    {
        auto app = m_app.lock();
        if (!app)
            raiseObjectGone("application");
        return app;
    }

    std::weak_ptr<HostApplication> m_app;
};

// The drawing's bytes; a large drawing is mapped rather than copied where
// that is safe, and `owner` then keeps the mapping.
QByteArray readDrawingFile(const QString& path, std::shared_ptr<const fileio::FileMapping>& owner)
{
    const QFileInfo info(path);
    // A folder is reported as not found too, before any read is tried.
    if (!info.exists() || info.isDir())
        raise(AutomationErrorNumber::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    fileio::FileContent content = fileio::readWholeFile(path, fileio::Reading::MapWhereSafe);
    if (!content.bytes) {
        const bool refused = content.errorNumber == EACCES || content.errorNumber == EPERM;
        raise(refused ? AutomationErrorNumber::PermissionDenied
                      : AutomationErrorNumber::DeviceIoError,
              content.error);
    }
    // Mapped bytes are valid only while the mapping lives, so the two must be handed on together.
    owner = std::move(content.mapping);
    return *std::move(content.bytes);
}

} // namespace

HostApplication::HostApplication(Dialect dialect) : m_dialect(dialect) {}

void HostApplication::ensureRunning() const
{
    if (m_quit)
        raiseObjectGone("application");
}

bool HostApplication::visible() const
{
    ensureRunning();
    return m_visible;
}

void HostApplication::setVisible(bool visible)
{
    ensureRunning();
    m_visible = visible;
}

int HostApplication::windowState() const
{
    ensureRunning();
    return m_windowState;
}

void HostApplication::setWindowState(int state)
{
    ensureRunning();
    if (state < 1 || state > 3)
        raise(AutomationErrorNumber::InvalidCall,
              QStringLiteral("Invalid window state %1").arg(state));
    m_windowState = state;
}

DocumentsPtr HostApplication::documents() const
{
    ensureRunning();
    // The collection has no list of its own, so each call can hand out a new one.
    // shared_from_this() needs the application to be owned by a shared_ptr.
    return std::make_shared<HostDocuments>(
        std::const_pointer_cast<HostApplication>(shared_from_this()));
}

DocumentPtr HostApplication::activeDocument() const
{
    ensureRunning();
    if (m_open.isEmpty())
        raise(AutomationErrorNumber::ObjectMissing, QStringLiteral("No drawing is open"));
    return m_open.last();
}

void HostApplication::quit()
{
    ensureRunning();
    // discard() calls back into forgetDocument(), which removes from m_open, so the loop runs over
    // a copy. Unsaved changes are dropped.
    const auto open = m_open;
    for (const auto& document : open)
        document->discard();
    m_open.clear();
    m_quit = true;
    forgetRunningObject(this);
}

DocumentPtr HostApplication::openDocument(const QString& path, std::optional<bool> readOnly)
{
    ensureRunning();
    // Open documents are compared by absolute name, so a relative path also finds its drawing. One
    // found open keeps the mode it was opened with, whatever readOnly says.
    const QString fullName = QFileInfo(path).absoluteFilePath();
    for (qsizetype i = 0; i < m_open.size(); ++i) {
        if (m_open[i]->fullName() == fullName) {
            // Already open: it becomes the active drawing again.
            auto document = m_open.takeAt(i);
            m_open.append(document);
            return document;
        }
    }
    // The document joins m_open only after reading and parsing succeed, so a failed open leaves
    // the list and the active drawing as they were.
    std::shared_ptr<const fileio::FileMapping> owner;
    QByteArray bytes = readDrawingFile(fullName, owner);
    dxf::OpenResult opened = dxf::Drawing::fromBytes(std::move(bytes), std::move(owner));
    if (!opened.drawing)
        raise(AutomationErrorNumber::BadFileFormat,
              QStringLiteral("%1 is not a readable DXF drawing (%2)")
                  .arg(fullName, opened.error ? opened.error->toString() : QString()));
    auto document = std::make_shared<HostDocument>(
        weak_from_this(), m_dialect, fullName, readOnly.value_or(false), std::move(opened.drawing));
    m_open.append(document);
    return document;
}

int HostApplication::documentCount() const
{
    ensureRunning();
    return int(m_open.size());
}

// Reached from HostDocument::discard(), also during quit(). It may release the last reference to
// the document; one that is not in the list is ignored.
void HostApplication::forgetDocument(const HostDocument* document)
{
    m_open.removeIf([document](const auto& open) { return open.get() == document; });
}

} // namespace kalvento::cad::host
