/*
 * Holds one open drawing with its selection sets, and provides the collection through which those
 * sets are listed, found and added. A null m_drawing marks the document as closed, and
 * ensureOpen() makes the accessors fail from then on. close() saves if asked and ends in
 * discard(), which the application's quit() calls directly.
 */
#include "platform/cad/host/HostDocument.h"

#include "platform/cad/dxf/DxfDrawing.h"
#include "platform/cad/host/HostApplication.h"
#include "platform/cad/host/HostErrors.h"
#include "platform/cad/host/HostSelectionSet.h"
#include "platform/fileio/AtomicFile.h"

namespace kalvento::cad::host {

namespace {

// Selection-set names compare without regard to case, as the hosts' do.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

class HostSelectionSets final : public SelectionSets {
public:
    explicit HostSelectionSets(std::weak_ptr<HostDocument> document)
        : m_document(std::move(document))
    {
    }

    int count() const override { return int(document()->sets().size()); }

    QVector<SelectionSetPtr> sets() const override
    {
        QVector<SelectionSetPtr> result;
        for (const auto& set : document()->sets())
            result.append(set);
        return result;
    }

    SelectionSetPtr item(const QString& name) const override
    {
        for (const auto& set : document()->sets())
            if (sameName(set->name(), name))
                return set;
        raise(AutomationErrorNumber::IndexOutOfRange,
              QStringLiteral("No selection set named \"%1\"").arg(name));
    }

    SelectionSetPtr add(const QString& name) override
    {
        // Fetched first, so a closed drawing is reported before a bad name, and held so that the
        // document lives until the set is added.
        auto owner = document();
        // Trimming serves only this test; the name is passed on as given.
        if (name.trimmed().isEmpty())
            raise(AutomationErrorNumber::InvalidCall,
                  QStringLiteral("A selection set needs a name"));
        for (const auto& set : owner->sets())
            if (sameName(set->name(), name))
                raise(AutomationErrorNumber::AlreadyExists,
                      QStringLiteral("A selection set named \"%1\" exists already").arg(name));
        auto set = std::make_shared<HostSelectionSet>(owner, name);
        owner->sets().append(set);
        return set;
    }

private:
    std::shared_ptr<HostDocument> document() const
    {
        // Two states end in an error: the document object is gone, or someone still holds it but
        // its drawing is closed.
        auto document = m_document.lock();
        if (!document)
            raiseObjectGone("drawing");
        document->drawing(); // raises once the drawing is closed
        return document;
    }

    std::weak_ptr<HostDocument> m_document;
};

} // namespace

// Expects a non-null drawing, as null means closed; HostApplication::openDocument() checks that
// beforehand.
HostDocument::HostDocument(std::weak_ptr<HostApplication> application, Dialect dialect,
                           QString fullName, bool readOnly, std::unique_ptr<dxf::Drawing> drawing)
    : m_application(std::move(application)), m_dialect(dialect), m_fullName(std::move(fullName)),
      m_readOnly(readOnly), m_drawing(std::move(drawing))
{
}

HostDocument::~HostDocument() = default;

void HostDocument::ensureOpen() const
{
    if (!m_drawing)
        raiseObjectGone("drawing");
}

dxf::Drawing& HostDocument::drawing() const
{
    ensureOpen();
    return *m_drawing;
}

QString HostDocument::fullName() const
{
    ensureOpen();
    return m_fullName;
}

SelectionSetsPtr HostDocument::selectionSets() const
{
    ensureOpen();
    // The sets live in the document, so every collection handed out shows the same ones.
    return std::make_shared<HostSelectionSets>(
        std::const_pointer_cast<HostDocument>(shared_from_this()));
}

void HostDocument::close(bool saveChanges)
{
    ensureOpen();
    // A read-only document with changes can only be closed without saving. Both errors are raised
    // before discard(), so the document stays open with its changes and close() can be called
    // again.
    if (saveChanges && m_drawing->isModified()) {
        if (m_readOnly)
            raise(AutomationErrorNumber::PermissionDenied,
                  QStringLiteral("%1 was opened read-only and cannot be saved").arg(m_fullName));
        QString error;
        const bool saved = fileio::writeFileAtomically(
            m_fullName, [this](const fileio::PieceSink& sink) { return m_drawing->write(sink); },
            &error);
        if (!saved)
            raise(AutomationErrorNumber::DeviceIoError,
                  QStringLiteral("Cannot save %1: %2").arg(m_fullName, error));
    }
    discard();
}

void HostDocument::discard()
{
    m_drawing.reset();
    m_sets.clear();
    // This comes last because the application may release the last reference to this document,
    // after which no member may be touched. A repeated discard() finds nothing to remove.
    if (auto application = m_application.lock())
        application->forgetDocument(this);
}

} // namespace kalvento::cad::host
