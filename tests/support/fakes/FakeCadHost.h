#pragma once

// An in-memory CAD host that speaks one dialect strictly (wrong selection
// mode, item index or attribute form fails as a real host would) and logs the
// calls the host steps make, so tests can check what was asked of the host and
// in which order. Drawings are lists of entities keyed by path.

#include "platform/cad/CadAutomation.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>

namespace kalvento::test {

struct FakeAttribute final : cad::Attribute {
    QString tag;
    QString text;
    std::optional<qint16> color;
    bool unreadable = false; // every member fails

    QString tagString() const override;
    QString textString() const override;
    void setTextString(const QString& value) override;
    void setColor(qint16 value) override;
};
using FakeAttributePtr = std::shared_ptr<FakeAttribute>;

struct FakeEntity final : cad::Entity {
    QString type;      // "INSERT", "TEXT", "MTEXT", "LINE"
    QString blockName; // INSERT only
    QString layerName = QStringLiteral("0");
    QString text;
    std::optional<qint16> color;
    QVector<FakeAttributePtr> attributes;
    bool collectionForm = false; // IntelliCAD: a counted collection
    int collectionBase = 0;      // first index of that collection

    QString entityName() const override { return type; }
    bool hasAttributes() const override { return !attributes.isEmpty(); }
    cad::AttributeListPtr getAttributes() const override;
    QString layer() const override { return layerName; }
    QString textString() const override { return text; }
    void setTextString(const QString& value) override { text = value; }
    void setColor(qint16 value) override { color = value; }
};
using FakeEntityPtr = std::shared_ptr<FakeEntity>;

struct FakeDrawing {
    QVector<FakeEntityPtr> entities;
    QStringList setNames; // selection sets the drawing holds
    int saves = 0;
    int closes = 0;
};

// The host's dialect is chosen by the class name it is created under.
class FakeCadHost final : public cad::Application {
public:
    explicit FakeCadHost(const QString& className);

    bool visible() const override { return m_visible; }
    void setVisible(bool visible) override;
    int windowState() const override { return m_windowState; }
    void setWindowState(int state) override;
    cad::DocumentsPtr documents() const override;
    cad::DocumentPtr activeDocument() const override;
    void quit() override;

    bool icad() const { return m_icad; }
    QString className() const { return m_className; }
    bool quitCalled = false;
    // Drawings the host can open (path as given; the host reports
    // `reportedName` as FullName when set).
    QHash<QString, std::shared_ptr<FakeDrawing>> drawings;
    QHash<QString, QString> reportedNames;
    QStringList log;

    // Used by the documents and sets.
    cad::DocumentPtr openDrawing(const QString& path, std::optional<bool> readOnly);
    void closeActive() { m_active.reset(); }
    bool hasActive() const { return m_active != nullptr; }

private:
    QString m_className;
    bool m_icad;
    bool m_visible = false;
    int m_windowState = 1;
    cad::DocumentPtr m_active;
};

// Registers the three class names with factories that create FakeCadHosts
// sharing `drawings`, and restores the built-in classes on destruction.
// Each start of any class takes the next number of `startErrors` and fails
// with it; with the list empty, starts succeed. Fill `drawings` before a host
// is created: each host takes a copy of the table.
class FakeCadClasses {
public:
    FakeCadClasses();
    ~FakeCadClasses();

    // A drawing of `entities` at `path` in `drawings`.
    std::shared_ptr<FakeDrawing> addDrawing(const QString& path,
                                            QVector<FakeEntityPtr> entities = {});

    QHash<QString, std::shared_ptr<FakeDrawing>> drawings;
    QHash<QString, QString> reportedNames;
    QList<int> startErrors;
    QStringList startedClasses;
    std::shared_ptr<FakeCadHost> last; // the most recently created host
};

} // namespace kalvento::test
