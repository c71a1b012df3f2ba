#pragma once

// The CAD host's automation object model, as the drawing jobs use it. The jobs
// see only these interfaces and the AutomationError that any call may raise;
// which host stands behind a class name is the class table's business.
//
// Three dialects share the model (selected by the class name the host was
// reached through):
//   "AutoCAD.Application" (and "AutoCAD.Application.NN"), "BricscadApp.AcadApplication":
//       Select takes mode 5 (all) with filter arrays; selection-set items are
//       indexed 0..Count-1; GetAttributes gives an array from index 0.
//   "icad.Application":
//       Select takes mode 11 with both corners left out; selection-set items
//       are indexed 1..Count; GetAttributes gives a counted collection.
// A call made in another dialect's way fails as the real host would.
//
// The built-in drawing host opens ASCII DXF drawings (R12 to R2018) whatever
// their extension; binary DXF and DWG files do not open. Texts cross this
// boundary with every UTF-16 code unit above 0xFF written as "\U+XXXX" (upper
// case) and every other one as itself, whatever the file holds: its own
// "\U+XXXX" escapes, in either case, stand for their code unit. A multi-line
// attribute's text is that of its embedded multi-line text.
//
// Failures and their numbers (AutomationErrorNumber):
//   429 CannotCreate     attach with no running instance; start of an unknown
//                        class or a factory that returns nothing (a factory's
//                        own AutomationError passes through unchanged)
//    53 FileNotFound     Documents.Open of a missing file (or a folder)
//    70 PermissionDenied Documents.Open of an unreadable file; Close(true) of a
//                        changed drawing that was opened read-only
//    57 DeviceIoError    reading the file failed; Close(true) could not save
//                        (the file on disk is untouched, the drawing stays open)
//   321 BadFileFormat    Documents.Open of a file that is not ASCII DXF, is
//                        damaged (the description names the line) or names an
//                        unknown code page
//    91 ObjectMissing    ActiveDocument with no drawing open; any call on an
//                        application that quit, on a closed drawing or its sets,
//                        entities and attributes, or on a deleted selection set
//     5 InvalidCall      a Select mode or corner of another dialect, a bad
//                        filter (arrays of different length, unbalanced or
//                        unknown -4 operator, numeric group code), a colour
//                        outside 0..256, a window state outside 1..3, an empty
//                        selection-set name
//     9 IndexOutOfRange  SelectionSet.Item, attribute element/item outside the
//                        dialect's range; SelectionSets.Item of a missing name
//    58 AlreadyExists    SelectionSets.Add of a name the drawing has (names
//                        compare without case)
//   424 ObjectRequired   a member the object lacks: HasAttributes/GetAttributes
//                        of a TEXT, TextString of an INSERT, Count/Item of an
//                        attribute array
//    13 TypeMismatch     array bounds or elements of an attribute collection
//   440 MethodFailed     writing TextString of an entity without a text value

#include "platform/automation/AutomationError.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace kalvento::cad {

class Attribute {
public:
    virtual ~Attribute() = default;
    virtual QString tagString() const = 0;
    virtual QString textString() const = 0; // escaped form: \U+XXXX above 0xFF
    virtual void setTextString(const QString& text) = 0;
    virtual void setColor(qint16 colorIndex) = 0;
};
using AttributePtr = std::shared_ptr<Attribute>;

// What GetAttributes returns. AutoCAD and BricsCAD give an array (bounds and
// elements); IntelliCAD gives a collection (Count and Item) whose items are
// numbered 1..Count, so of the indexes 0 and Count only 0 fails. Using the
// other form's members raises an AutomationError.
class AttributeList {
public:
    virtual ~AttributeList() = default;
    virtual bool isArray() const = 0;
    // Array form: elements lowerBound()..upperBound() (0..n-1; -1 when empty).
    virtual int lowerBound() const = 0;
    virtual int upperBound() const = 0;
    virtual AttributePtr element(int index) const = 0;
    // Collection form.
    virtual int count() const = 0;
    virtual AttributePtr item(int index) const = 0;
};
using AttributeListPtr = std::shared_ptr<AttributeList>;

// A block reference (INSERT), TEXT or MTEXT.
class Entity {
public:
    virtual ~Entity() = default;
    virtual QString entityName() const = 0; // "INSERT", "TEXT", "MTEXT", ...
    virtual bool hasAttributes() const = 0;
    virtual AttributeListPtr getAttributes() const = 0;
    virtual QString layer() const = 0;
    virtual QString textString() const = 0; // escaped form
    virtual void setTextString(const QString& text) = 0;
    virtual void setColor(qint16 colorIndex) = 0;
};
using EntityPtr = std::shared_ptr<Entity>;

struct Point3 {
    double x = 0, y = 0, z = 0;
};

// The filter of a selection: group codes and their values, as parallel
// arrays. Top-level conditions must all hold; -4 operators group them:
// "<AND" ... "AND>", "<OR" ... "OR>" (one operand or more), "<XOR" ... "XOR>"
// (exactly two), "<NOT" ... "NOT>" (exactly one). A condition on a string
// group code (0 entity type, 2 block name, 8 layer, ...) matches the entity's
// first value of that code with the CAD wildcard rules; an entity without the
// code does not match. An empty filter selects every entity.
struct SelectionFilter {
    QVector<qint16> codes;
    QStringList values;
};

class SelectionSet {
public:
    virtual ~SelectionSet() = default;
    virtual QString name() const = 0;
    virtual void clear() = 0;
    virtual void deleteSet() = 0; // Delete: removes the set from its drawing
    // Adds the entities that pass the filter to the set.
    virtual void select(int mode, const std::optional<Point3>& corner1,
                        const std::optional<Point3>& corner2, const SelectionFilter& filter) = 0;
    virtual int count() const = 0;
    virtual EntityPtr item(int index) const = 0;
};
using SelectionSetPtr = std::shared_ptr<SelectionSet>;

class SelectionSets {
public:
    virtual ~SelectionSets() = default;
    virtual int count() const = 0;
    // The sets in the order a For Each walk meets them.
    virtual QVector<SelectionSetPtr> sets() const = 0;
    virtual SelectionSetPtr item(const QString& name) const = 0;
    // A name exists once per drawing: adding an existing name fails.
    virtual SelectionSetPtr add(const QString& name) = 0;
};
using SelectionSetsPtr = std::shared_ptr<SelectionSets>;

class Document {
public:
    virtual ~Document() = default;
    virtual QString fullName() const = 0;
    virtual SelectionSetsPtr selectionSets() const = 0;
    // true: saved in place (atomically; an unchanged drawing is not
    // rewritten); false: changes dropped. A failed save raises and leaves the
    // drawing open with its changes.
    virtual void close(bool saveChanges) = 0;
};
using DocumentPtr = std::shared_ptr<Document>;

class Documents {
public:
    virtual ~Documents() = default;
    virtual int count() const = 0;
    // Opens a drawing, which becomes the active document. A file that cannot
    // be opened raises an error and leaves the active document as it was.
    // A drawing that is open already becomes the active document again.
    virtual DocumentPtr open(const QString& path, std::optional<bool> readOnly = std::nullopt) = 0;
};
using DocumentsPtr = std::shared_ptr<Documents>;

class Application {
public:
    virtual ~Application() = default;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual int windowState() const = 0; // 1 normal, 2 minimised, 3 maximised
    virtual void setWindowState(int state) = 0;
    virtual DocumentsPtr documents() const = 0;
    virtual DocumentPtr activeDocument() const = 0; // fails when no drawing is open
    virtual void quit() = 0;
};
using ApplicationPtr = std::shared_ptr<Application>;

// Attaches to the running instance of a class (the most recently started one
// that has not quit). Fails with CannotCreate (429) when none runs.
ApplicationPtr attachApplication(const QString& className);

// Starts a new instance of a class and enters it in the running-object table
// until it quits. Fails with CannotCreate (429) for an unknown class or when
// the class's factory returns nothing or throws; an AutomationError the
// factory throws keeps its own number.
ApplicationPtr startApplication(const QString& className);

// The class table: maps class names (compared without case) to factories.
// The built-in drawing host is registered under its three class names (and
// "AutoCAD.Application.NN") from the start; tests can replace an entry, for
// instance with a factory that throws, and restore the defaults afterwards.
using ApplicationFactory = std::function<ApplicationPtr(const QString& className)>;
void registerClass(const QString& className, ApplicationFactory factory);
void unregisterClass(const QString& className);
void restoreDefaultClasses();

// Forgets every running instance without quitting it (test isolation).
void clearRunningObjects();

} // namespace kalvento::cad
