/*
 * Plays a CAD host in memory. The factory that FakeCadClasses registers creates a FakeCadHost for
 * each successful start; opening a path gives a FakeDocument, whose selection sets filter the
 * entities of the drawing. Drawings are shared by pointer, so edits, set names and the counts of
 * saves and closes outlive both document and host. Edits go straight into the entities, so closing
 * without saving undoes nothing. Calls that break the rules of the dialect throw AutomationError.
 */
#include "fakes/FakeCadHost.h"

#include "platform/cad/CadRunningObjects.h"

#include <QRegularExpression>

namespace kalvento::test {

namespace {

using namespace AutomationErrorNumber;

// Being noreturn, it can end a function that has a result, as the lookup of a set by name does.
[[noreturn]] void fail(int number, const char* what)
{
    throw AutomationError(number, QString::fromLatin1(what));
}

// One list in either of two forms: an array with bounds and element(), or a collection with
// count() and item(). Using a member of the other form throws ObjectRequired, so code that skips
// the isArray() test is caught.
class FakeAttributeList final : public cad::AttributeList {
public:
    FakeAttributeList(QVector<FakeAttributePtr> attributes, bool collection, int base)
        : m_attributes(std::move(attributes)), m_collection(collection), m_base(base)
    {
    }
    bool isArray() const override { return !m_collection; }
    int lowerBound() const override { return arrayOnly(), 0; }
    // An empty array gives -1, so a loop from the lower to the upper bound does not run.
    int upperBound() const override { return arrayOnly(), int(m_attributes.size()) - 1; }
    cad::AttributePtr element(int index) const override
    {
        arrayOnly();
        if (index < 0 || index >= m_attributes.size())
            fail(IndexOutOfRange, "element");
        return m_attributes.at(index);
    }
    int count() const override { return collectionOnly(), int(m_attributes.size()); }
    cad::AttributePtr item(int index) const override
    {
        collectionOnly();
        // With base 1, item(1) is the first attribute and item(0) gives -1 and fails.
        const int at = index - m_base;
        if (at < 0 || at >= m_attributes.size())
            fail(IndexOutOfRange, "item");
        return m_attributes.at(at);
    }

private:
    void arrayOnly() const
    {
        if (m_collection)
            fail(ObjectRequired, "not an array");
    }
    void collectionOnly() const
    {
        if (!m_collection)
            fail(ObjectRequired, "not a collection");
    }
    QVector<FakeAttributePtr> m_attributes;
    bool m_collection;
    int m_base;
};

// The pattern is a comma-separated list of wildcards, of which one has to match the whole name,
// letter case ignored: "A?,B*" accepts "ax" and "Box" but not "axe". Spaces next to a comma count
// as part of the wildcard.
bool patternMatches(const QString& pattern, const QString& name)
{
    if (pattern.isEmpty())
        return true;
    for (const QString& alternative : pattern.split(QLatin1Char(','))) {
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(alternative),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(name).hasMatch())
            return true;
    }
    return false;
}

// Holds pointers to the drawing's own entities, so an edit made through an item reaches the
// drawing at once.
class FakeSelectionSet final : public cad::SelectionSet {
public:
    FakeSelectionSet(FakeCadHost& host, std::shared_ptr<FakeDrawing> drawing, QString name)
        : m_host(host), m_drawing(std::move(drawing)), m_name(std::move(name))
    {
    }
    QString name() const override { return m_name; }
    void clear() override
    {
        m_host.log << QStringLiteral("Clear ") + m_name;
        m_items.clear();
    }
    void deleteSet() override
    {
        m_host.log << QStringLiteral("Delete ") + m_name;
        // Removing the name is what takes the set out of the collection, since live() goes by
        // setNames.
        m_drawing->setNames.removeAll(m_name);
        m_items.clear();
    }
    void select(int mode, const std::optional<cad::Point3>& corner1,
                const std::optional<cad::Point3>& corner2,
                const cad::SelectionFilter& filter) override
    {
        const QVector<qint16>& types = filter.codes;
        const QStringList& values = filter.values;
        // Logged before the checks, so a refused call shows in the log too.
        m_host.log << QStringLiteral("Select %1").arg(mode);
        // Each dialect accepts a single mode, 11 for icad and 5 otherwise. Corners have to be
        // absent, and every code needs its value.
        const int expected = m_host.icad() ? 11 : 5;
        if (mode != expected || corner1 || corner2 || types.size() != values.size())
            fail(InvalidCall, "select");
        QStringList entityTypes;
        QString blockPattern;
        // Values with code 0 add up to a list of accepted types, while for code 2 the last value
        // wins. Other codes are ignored. The types are upper-cased here, so an entity's own type
        // has to be in capitals to match.
        for (int i = 0; i < types.size(); ++i) {
            if (types.at(i) == 0)
                entityTypes << values.at(i).toUpper();
            else if (types.at(i) == 2)
                blockPattern = values.at(i);
        }
        for (const FakeEntityPtr& entity : m_drawing->entities) {
            // Without a type in the filter, entities of all types pass.
            if (!entityTypes.isEmpty() && !entityTypes.contains(entity->type))
                continue;
            // The block pattern narrows INSERT entities only; a TEXT entity passes whatever the
            // pattern is.
            if (entity->type == QLatin1String("INSERT") &&
                !patternMatches(blockPattern, entity->blockName))
                continue;
            // Matches are added to what the set already holds, so a second select without clear()
            // lists the same entity twice.
            m_items.push_back(entity);
        }
    }
    int count() const override { return int(m_items.size()); }
    cad::EntityPtr item(int index) const override
    {
        // icad counts from 1 and the other dialect from 0: index 1 is the first item in icad and
        // the second elsewhere.
        const int at = m_host.icad() ? index - 1 : index;
        if (at < 0 || at >= m_items.size())
            fail(IndexOutOfRange, "item");
        return m_items.at(at);
    }

private:
    FakeCadHost& m_host;
    std::shared_ptr<FakeDrawing> m_drawing;
    QString m_name;
    QVector<FakeEntityPtr> m_items;
};

class FakeSelectionSets final : public cad::SelectionSets {
public:
    FakeSelectionSets(FakeCadHost& host, std::shared_ptr<FakeDrawing> drawing)
        : m_host(host), m_drawing(std::move(drawing))
    {
        // Names already in the drawing, put there by a test or left from an earlier opening,
        // become sets that hold no items yet.
        for (const QString& name : m_drawing->setNames)
            m_sets.push_back(std::make_shared<FakeSelectionSet>(m_host, m_drawing, name));
    }
    int count() const override { return int(live().size()); }
    QVector<cad::SelectionSetPtr> sets() const override { return live(); }
    cad::SelectionSetPtr item(const QString& name) const override
    {
        m_host.log << QStringLiteral("Item ") + name;
        for (const cad::SelectionSetPtr& set : live())
            if (set->name() == name)
                return set;
        fail(IndexOutOfRange, "no such set");
    }
    cad::SelectionSetPtr add(const QString& name) override
    {
        m_host.log << QStringLiteral("Add ") + name;
        // A name still in the drawing is refused, so a leftover set has to be deleted before its
        // name can be added.
        if (m_drawing->setNames.contains(name))
            fail(AlreadyExists, "set exists");
        m_drawing->setNames << name;
        auto set = std::make_shared<FakeSelectionSet>(m_host, m_drawing, name);
        m_sets.push_back(set);
        return set;
    }

private:
    QVector<cad::SelectionSetPtr> live() const
    {
        QVector<cad::SelectionSetPtr> result;
        for (const cad::SelectionSetPtr& set : m_sets)
            if (m_drawing->setNames.contains(set->name()))
                result.push_back(set);
        return result;
    }
    FakeCadHost& m_host;
    std::shared_ptr<FakeDrawing> m_drawing;
    QVector<cad::SelectionSetPtr> m_sets;
};

class FakeDocument final : public cad::Document {
public:
    // m_drawing copies the pointer before the initializer of m_sets moves it away; this relies on
    // m_sets being declared after it.
    FakeDocument(FakeCadHost& host, std::shared_ptr<FakeDrawing> drawing, QString fullName)
        : m_host(host), m_drawing(drawing), m_fullName(std::move(fullName)),
          m_sets(std::make_shared<FakeSelectionSets>(host, std::move(drawing)))
    {
    }
    QString fullName() const override { return m_fullName; }
    cad::SelectionSetsPtr selectionSets() const override { return m_sets; }
    void close(bool saveChanges) override
    {
        m_host.log << QStringLiteral("Close save=%1").arg(saveChanges ? 1 : 0);
        ++m_drawing->closes;
        if (saveChanges)
            ++m_drawing->saves;
        // This has to stay last: it drops the host's reference, which may be the one that keeps
        // this document alive.
        m_host.closeActive();
    }

private:
    FakeCadHost& m_host;
    std::shared_ptr<FakeDrawing> m_drawing;
    QString m_fullName;
    cad::SelectionSetsPtr m_sets;
};

class FakeDocuments final : public cad::Documents {
public:
    explicit FakeDocuments(FakeCadHost& host) : m_host(host) {}
    // The host keeps one active document at most, so the count is 0 or 1.
    int count() const override { return m_host.hasActive() ? 1 : 0; }
    cad::DocumentPtr open(const QString& path, std::optional<bool> readOnly) override
    {
        return m_host.openDrawing(path, readOnly);
    }

private:
    FakeCadHost& m_host;
};

} // namespace

QString FakeAttribute::tagString() const
{
    if (unreadable)
        fail(MethodFailed, "tag");
    return tag;
}

QString FakeAttribute::textString() const
{
    if (unreadable)
        fail(MethodFailed, "text");
    return text;
}

void FakeAttribute::setTextString(const QString& value)
{
    // The check comes before the assignment, so a refused write leaves the old text in place.
    if (unreadable)
        fail(MethodFailed, "text");
    text = value;
}

void FakeAttribute::setColor(qint16 value)
{
    if (unreadable)
        fail(MethodFailed, "color");
    color = value;
}

cad::AttributeListPtr FakeEntity::getAttributes() const
{
    // Each call makes a new list with copies of the pointers: edits through it reach the entity,
    // but attributes added to the entity later do not appear in it.
    return std::make_shared<FakeAttributeList>(attributes, collectionForm, collectionBase);
}

// The name has to equal "icad.Application", letter case aside, to get the icad dialect; a name
// with a version suffix gets the other one.
FakeCadHost::FakeCadHost(const QString& className)
    : m_className(className),
      m_icad(className.compare(QLatin1String("icad.Application"), Qt::CaseInsensitive) == 0)
{
}

void FakeCadHost::setVisible(bool visible)
{
    log << QStringLiteral("Visible=%1").arg(visible ? 1 : 0);
    m_visible = visible;
}

void FakeCadHost::setWindowState(int state)
{
    log << QStringLiteral("WindowState=%1").arg(state);
    m_windowState = state;
}

cad::DocumentsPtr FakeCadHost::documents() const
{
    // documents() is const, yet opening or closing a drawing through the result changes the host.
    return std::make_shared<FakeDocuments>(const_cast<FakeCadHost&>(*this));
}

cad::DocumentPtr FakeCadHost::activeDocument() const
{
    // This holds before the first successful open and again after a close.
    if (!m_active)
        fail(ObjectMissing, "no active document");
    return m_active;
}

void FakeCadHost::quit()
{
    log << QStringLiteral("Quit");
    quitCalled = true;
    cad::forgetRunningObject(this);
}

cad::DocumentPtr FakeCadHost::openDrawing(const QString& path, std::optional<bool> readOnly)
{
    // Only the file name is logged, and a read-only argument that was not given shows as "-":
    // "/tmp/a/Plan.dwg" with true gives "Open Plan.dwg ro=1".
    log << QStringLiteral("Open %1 ro=%2")
               .arg(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1),
                    readOnly ? QString::number(*readOnly ? 1 : 0) : QStringLiteral("-"));
    // The path has to be spelled exactly as it was added. A failed open leaves the active document
    // as it was.
    const auto found = drawings.constFind(path);
    if (found == drawings.constEnd())
        fail(FileNotFound, "cannot open");
    // Replaces the active document without counting a close for the earlier drawing.
    m_active =
        std::make_shared<FakeDocument>(*this, found.value(), reportedNames.value(path, path));
    return m_active;
}

FakeCadClasses::FakeCadClasses()
{
    cad::clearRunningObjects();
    const auto factory = [this](const QString& className) -> cad::ApplicationPtr {
        // Noted before the error is thrown, so failed starts are listed as well.
        startedClasses << className;
        if (!startErrors.isEmpty())
            throw AutomationError(startErrors.takeFirst(),
                                  QStringLiteral("the host did not start"));
        auto host = std::make_shared<FakeCadHost>(className);
        // The table is copied but the drawings in it are shared, so a test sees the host's saves
        // and edits through the pointer addDrawing returned.
        host->drawings = drawings;
        host->reportedNames = reportedNames;
        last = host;
        return host;
    };
    for (const char* name : {"AutoCAD.Application", "AutoCAD.Application.24",
                             "BricscadApp.AcadApplication", "icad.Application"})
        cad::registerClass(QString::fromLatin1(name), factory);
}

FakeCadClasses::~FakeCadClasses()
{
    cad::clearRunningObjects();
    // The registered factory captures `this`, so it must not stay registered beyond this object.
    cad::restoreDefaultClasses();
}

std::shared_ptr<FakeDrawing> FakeCadClasses::addDrawing(const QString& path,
                                                        QVector<FakeEntityPtr> entities)
{
    auto drawing = std::make_shared<FakeDrawing>();
    drawing->entities = std::move(entities);
    // A second drawing at the same path replaces the first in the table.
    drawings[path] = drawing;
    return drawing;
}

} // namespace kalvento::test
