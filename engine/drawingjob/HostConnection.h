#pragma once

// The steps both drawing jobs take with the CAD host: reach it, open each
// drawing, select into the set "SS", read the attributes of block references,
// close each drawing and finally let the host go. The host kind decides the
// dialect of every step; the job decides what opening and closing pass.
//
// Every step runs with errors ignored: a host call that fails is passed over
// and the step goes on, so none of them throws. Only reaching the host and
// opening a drawing report failure (after showing their message).

#include "platform/cad/CadAutomation.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace kalvento {

// Derived from the build's host name in upper case. The numbers are the ones
// the rest of the program knows the kinds by.
enum class HostKind { IntelliCad = 0, AutoCad = 1, BricsCad = 2 };

// "INTELLICAD" -> 0, "AUTOCAD" -> 1, "BRICSCAD" -> 2, compared after upper-casing.
// Any other name gives kind 0, the value a job starts from.
HostKind hostKindFromName(const QString& hostName);
// The kind of this build (buildConstants().hostName).
HostKind buildHostKind();

// Which job drives the host. It decides the automation class of AutoCAD (the
// word-list job honours ACAPP and shows a host it started), whether drawings
// open with ReadOnly false and the window minimised once more (translation),
// and whether Close saves (translation) or drops changes (word list).
enum class HostJob { Translation, WordListCreation };

// 0 = "INSERT", 2 = the block-name pattern, handed to the host unchanged (also
// for the title blocks of the word-list job, with the PageBlock setting).
cad::SelectionFilter blockReferenceFilter(const QString& blockNamePattern);
// -4 "<OR", 0 "TEXT", 0 "MTEXT", -4 "OR>".
cad::SelectionFilter textFilter();

// How a pass treats a set "SS" left in the drawing: the block-reference and
// title-block passes empty and reuse it; the text pass deletes it and adds a
// new one.
enum class SelectionPass { BlockReferences, TitleBlocks, Texts };

class HostConnection {
public:
    // Reaches the host: kinds 1 and 2 attach, else start; kind 0 starts, and
    // on failure shows the "Riteditor" prompt and starts once more. When the
    // last attempt fails it shows "Fel <n>: Kan inte starta <HostName>" and
    // returns nullptr: the caller then closes its progress window and ends.
    static std::unique_ptr<HostConnection> reach(HostKind kind, HostJob job);

    HostKind kind() const { return m_kind; }
    HostJob job() const { return m_job; }
    // True when the first attempt reached the host (kinds 1, 2: the attach;
    // kind 0: the first start). Only a host that was not running is quit.
    bool wasRunning() const { return m_wasRunning; }
    const cad::ApplicationPtr& application() const { return m_app; }

    // Kinds 1 and 2 minimise the host window before each drawing's progress
    // line is written; kind 0 leaves the window as it is.
    void minimizeHostWindow();

    // Opens `path` (translation: ReadOnly false and the window minimised once
    // more for kinds 1 and 2) and checks that the active document's FullName
    // equals the path, letter case aside. On a mismatch, or when either cannot
    // be read, shows "Filen <path> kunde ej öppnas." and returns nullptr (the
    // drawing is then neither processed nor closed). Otherwise makes the host
    // visible and returns the document.
    cad::DocumentPtr openDrawing(const QString& path);

    // Fills the set "SS" of `document` for one pass and returns its Count (0
    // when the selection failed). Keeps the drawing's SelSets and that SelSet
    // (null when they cannot be had) for the items that follow. Kind 0
    // selects with mode 11 and no corners; kinds 1 and 2 with mode 5 and the
    // filter arrays.
    int selectInto(const cad::DocumentPtr& document, SelectionPass pass,
                   const cad::SelectionFilter& filter);

    // The item indexes of a set of `count` entities: 1..count for kind 0,
    // 0..count-1 for kinds 1 and 2 (last < first when the set is empty).
    int firstItemIndex() const;
    int lastItemIndex(int count) const;
    // SelSet's item at a host index; nullptr when it cannot be had.
    cad::EntityPtr selectedItem(int index) const;

    // The attributes of a block reference in the host's order, or none when
    // HasAttributes is false or cannot be read. Kinds 1 and 2: the array from
    // index 0 to its last index. Kind 0: GetAttributes(i), fetched anew for
    // each i from 0 to GetAttributes.Count inclusive, passing over an index
    // at which no attribute can be read.
    QVector<cad::AttributePtr> attributesOf(const cad::EntityPtr& blockReference) const;

    // Close: the translation job saves in place, the word-list job drops changes.
    void closeDrawing(const cad::DocumentPtr& document);

    // Quits the host when it was not running at the first attempt; else leaves
    // it running. Call once, after the last drawing.
    void release();

private:
    HostConnection(HostKind kind, HostJob job, cad::ApplicationPtr app, bool wasRunning);

    HostKind m_kind;
    HostJob m_job;
    cad::ApplicationPtr m_app;
    bool m_wasRunning;

    // The current drawing's selection-set collection and its set "SS", as
    // the last selection left them.
    cad::SelectionSetsPtr SelSets;
    cad::SelectionSetPtr SelSet;
};

} // namespace kalvento
