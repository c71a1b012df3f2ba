/*
 * Drives one CAD host through automation and hides how IntelliCAD differs from the AutoCAD-like
 * hosts. A job reaches the host, then for each drawing opens it, runs selection passes, walks the
 * items between the first and last index, and closes it; releasing the host comes last. Each
 * selection pass replaces the shared SelSet, so items have to be read before the next pass starts.
 * Once the host is reached, failed automation calls turn into null, zero or empty results that
 * callers must test for.
 */
#include "engine/drawingjob/HostConnection.h"

#include "engine/seams/MessageBox.h"
#include "engine/state/BuildConstants.h"
#include "engine/state/IgnoreErrors.h"

#include <QtGlobal>

namespace kalvento {

namespace {

// Both kinds of pass use this one name, so a set left in the drawing by an earlier pass is found
// again.
const QString& setName()
{
    static const QString name = QStringLiteral("SS");
    return name;
}

constexpr int MinimizedWindow = 2;
constexpr int SelectAllMode = 5;      // AutoCAD, BricsCAD
constexpr int SelectAllModeIcad = 11; // IntelliCAD, both corners left out

QString className(HostKind kind, HostJob job)
{
    switch (kind) {
    case HostKind::IntelliCad:
        return QStringLiteral("icad.Application");
    case HostKind::BricsCad:
        return QStringLiteral("BricscadApp.AcadApplication");
    case HostKind::AutoCad:
        break;
    }
    // The word-list job lets ACAPP name another AutoCAD class (read anew for
    // every attempt); the translation job always uses the plain one.
    if (job == HostJob::WordListCreation) {
        const QString fromEnvironment = qEnvironmentVariable("ACAPP");
        if (!fromEnvironment.isEmpty())
            return fromEnvironment;
    }
    return QStringLiteral("AutoCAD.Application");
}

void showStartFailure(int errorNumber)
{
    showMessageBox(QStringLiteral("Fel ") + QString::number(errorNumber) +
                       QStringLiteral(": Kan inte starta ") + buildConstants().hostName,
                   desktop::Buttons::Ok, desktop::Icon::Warning,
                   QStringLiteral("Fel i Programstart"));
}

void askUserToStartEditor()
{
    const QChar cr(13);
    showMessageBox(QStringLiteral("Tessmark ic är ej startad.") + cr +
                       QStringLiteral("Starta eller gå till Tessmark ic riteditor.") + cr +
                       QStringLiteral("Klicka OK när riteditorn är igång"),
                   desktop::Buttons::Ok, desktop::Icon::Warning, QStringLiteral("Riteditor"),
                   /*foreground=*/true);
}

} // namespace

// Case is ignored, so "BricsCAD" matches. Any name other than the two tested, an empty one
// included, counts as IntelliCAD.
HostKind hostKindFromName(const QString& hostName)
{
    const QString upper = hostName.toUpper();
    if (upper == QLatin1String("AUTOCAD"))
        return HostKind::AutoCad;
    if (upper == QLatin1String("BRICSCAD"))
        return HostKind::BricsCad;
    return HostKind::IntelliCad;
}

HostKind buildHostKind()
{
    return hostKindFromName(buildConstants().hostName);
}

cad::SelectionFilter blockReferenceFilter(const QString& blockNamePattern)
{
    // The two lists run in parallel: group code 0 tests the entity type and 2 the block name, and
    // an entity must pass both.
    return {{0, 2}, {QStringLiteral("INSERT"), blockNamePattern}};
}

cad::SelectionFilter textFilter()
{
    // Code -4 marks the grouping operators. Without them both type tests would have to hold at
    // once, which no entity can satisfy.
    return {{-4, 0, 0, -4},
            {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"),
             QStringLiteral("OR>")}};
}

HostConnection::HostConnection(HostKind kind, HostJob job, cad::ApplicationPtr app, bool wasRunning)
    : m_kind(kind), m_job(job), m_app(std::move(app)), m_wasRunning(wasRunning)
{
}

// Makes at most two attempts. IntelliCAD is started both times, with a request to the user in
// between; the other hosts are first attached to as a running instance and started only when that
// fails. Returns null after telling the user when both attempts fail.
std::unique_ptr<HostConnection> HostConnection::reach(HostKind kind, HostJob job)
{
    // Each attempt is judged by its own outcome only.
    int lastError = 0;
    auto attempt = [&lastError](auto&& call) -> cad::ApplicationPtr {
        try {
            cad::ApplicationPtr app = call();
            if (app)
                return app;
            // A call that returns null without raising is a failure too, and needs a number for
            // the message.
            lastError = AutomationErrorNumber::ObjectMissing;
        } catch (const AutomationError& error) {
            lastError = error.number();
        }
        return nullptr;
    };

    cad::ApplicationPtr app;
    // Stays true only when the first attempt succeeds. Release quits the host whenever this is
    // false, also when the user started the editor after the prompt.
    bool wasRunning = true;
    if (kind == HostKind::IntelliCad) {
        auto start = [&] {
            return cad::startApplication(className(kind, job));
        };
        app = attempt(start);
        if (!app) {
            wasRunning = false;
            askUserToStartEditor();
            app = attempt(start);
        }
    } else {
        app = attempt([&] { return cad::attachApplication(className(kind, job)); });
        if (!app) {
            wasRunning = false;
            app = attempt([&] { return cad::startApplication(className(kind, job)); });
            // In the other cases the window is first made visible by openDrawing, once a drawing
            // has opened.
            if (app && kind == HostKind::AutoCad && job == HostJob::WordListCreation)
                resumeNext([&] { app->setVisible(true); });
        }
    }
    if (!app) {
        // The number comes from the second attempt; the first one's error has been overwritten.
        showStartFailure(lastError);
        return nullptr;
    }
    return std::unique_ptr<HostConnection>(
        new HostConnection(kind, job, std::move(app), wasRunning));
}

void HostConnection::minimizeHostWindow()
{
    if (m_kind != HostKind::IntelliCad)
        resumeNext([&] { m_app->setWindowState(MinimizedWindow); });
}

// Errors from the open call itself are swallowed, so success is judged afterwards by which
// document is active. Returns null, with a message to the user, when it is not the requested one.
cad::DocumentPtr HostConnection::openDrawing(const QString& path)
{
    const bool translating = m_job == HostJob::Translation;
    resumeNext([&] {
        cad::DocumentsPtr documents = m_app->documents();
        if (translating)
            documents->open(path, false);
        else
            documents->open(path);
    });
    // A drawing that failed to open leaves the active document as it was (or
    // none), which the full-name check below catches.
    const cad::DocumentPtr document =
        tryGet([&] { return m_app->activeDocument(); }).value_or(nullptr);
    if (translating)
        minimizeHostWindow();

    const std::optional<QString> fullName =
        document ? tryGet([&] { return document->fullName(); }) : std::nullopt;
    // Only case is evened out: the host must otherwise report the path just as it was passed in.
    // On a mismatch the active document is left open, since it may be another drawing.
    if (!fullName || fullName->toUpper() != path.toUpper()) {
        showMessageBox(QStringLiteral("Filen ") + path + QStringLiteral(" kunde ej öppnas."),
                       desktop::Buttons::Ok, desktop::Icon::Information, QStringLiteral("Filfel"));
        return nullptr;
    }
    resumeNext([&] { m_app->setVisible(true); });
    return document;
}

// Selects the entities matching the filter in the whole drawing and returns their number, leaving
// the set in SelSet for selectedItem. A failure at any step gives 0, so the caller's index loop
// runs no round.
int HostConnection::selectInto(const cad::DocumentPtr& document, SelectionPass pass,
                               const cad::SelectionFilter& filter)
{
    SelSet = nullptr;
    SelSets = tryGet([&] { return document->selectionSets(); }).value_or(nullptr);
    if (!SelSets)
        return 0;
    const cad::SelectionSetsPtr sets = SelSets;

    bool found = false;
    for (const cad::SelectionSetPtr& set :
         tryGet([&] { return sets->sets(); }).value_or(QVector<cad::SelectionSetPtr>{})) {
        if (set && tryGet([&] { return set->name(); }).value_or(QString()) == setName()) {
            found = true;
            break;
        }
    }

    // The text pass deletes a set of this name and adds a new one; the other pass reuses it.
    if (pass == SelectionPass::Texts) {
        if (found)
            resumeNext([&] { sets->item(setName())->deleteSet(); });
        SelSet = tryGet([&] { return sets->add(setName()); }).value_or(nullptr);
    } else if (found) {
        SelSet = tryGet([&] { return sets->item(setName()); }).value_or(nullptr);
        // Select adds to what a set already holds, so entities of an earlier pass would otherwise
        // be counted again.
        if (SelSet)
            resumeNext([&] { SelSet->clear(); });
    } else {
        SelSet = tryGet([&] { return sets->add(setName()); }).value_or(nullptr);
    }
    if (!SelSet)
        return 0;

    const cad::SelectionSetPtr set = SelSet;
    const int mode = m_kind == HostKind::IntelliCad ? SelectAllModeIcad : SelectAllMode;
    const bool selected =
        resumeNext([&] { set->select(mode, std::nullopt, std::nullopt, filter); });
    // A selection that failed leaves the pass without entities.
    if (!selected)
        return 0;
    return qMax(0, tryGet([&] { return set->count(); }).value_or(0));
}

int HostConnection::firstItemIndex() const
{
    return m_kind == HostKind::IntelliCad ? 1 : 0;
}

// With a count of 3 the indexes run from 1 to 3 on IntelliCAD and from 0 to 2 elsewhere. With 0
// the last index lies below the first, so a loop between them does nothing.
int HostConnection::lastItemIndex(int count) const
{
    return m_kind == HostKind::IntelliCad ? count : count - 1;
}

cad::EntityPtr HostConnection::selectedItem(int index) const
{
    const cad::SelectionSetPtr set = SelSet;
    if (!set)
        return nullptr;
    return tryGet([&] { return set->item(index); }).value_or(nullptr);
}

// Gives the block reference's readable attributes in the host's order; a null entity, or one
// without attributes, gives an empty list.
QVector<cad::AttributePtr> HostConnection::attributesOf(const cad::EntityPtr& blockReference) const
{
    QVector<cad::AttributePtr> attributes;
    if (!blockReference || !tryGet([&] { return blockReference->hasAttributes(); }).value_or(false))
        return attributes;

    if (m_kind == HostKind::IntelliCad) {
        // The collection's base is the host's: one of 0 and Count lies outside
        // it, and an index without a readable attribute is passed over.
        const std::optional<int> count = tryGet([&] {
            return static_cast<int>(static_cast<qint16>(blockReference->getAttributes()->count()));
        });
        if (!count)
            return attributes;
        // With a count of 2 this tries 0, 1 and 2: a collection based at 1 answers for 1 and 2,
        // one based at 0 for 0 and 1.
        for (int i = 0; i <= *count; ++i) {
            const cad::AttributePtr attribute =
                tryGet([&] { return blockReference->getAttributes()->item(i); }).value_or(nullptr);
            if (attribute)
                attributes.push_back(attribute);
        }
        return attributes;
    }

    const cad::AttributeListPtr array =
        tryGet([&] { return blockReference->getAttributes(); }).value_or(nullptr);
    if (!array)
        return attributes;
    // The upper bound is the last valid index, so three attributes give 2. The fallback of -1
    // skips the loop.
    const int last = tryGet([&] { return array->upperBound(); }).value_or(-1);
    for (int i = 0; i <= last; ++i) {
        const cad::AttributePtr attribute =
            tryGet([&] { return array->element(i); }).value_or(nullptr);
        if (attribute)
            attributes.push_back(attribute);
    }
    return attributes;
}

void HostConnection::closeDrawing(const cad::DocumentPtr& document)
{
    // The argument is the host's save-changes flag: the translation job keeps its edits, the
    // word-list job discards any change.
    if (document)
        resumeNext([&] { document->close(m_job == HostJob::Translation); });
}

// Call this after the last drawing, as the host may quit here. An instance that was already
// running is left open for the user.
void HostConnection::release()
{
    if (!m_wasRunning)
        resumeNext([&] { m_app->quit(); });
}

} // namespace kalvento
