// Named selection sets, what "select all" reaches, and the entity members.
#include "CadTestSupport.h"

using namespace kalvento;
using namespace kalvento::cad;
using test::errorNumber;

namespace {

namespace Err = AutomationErrorNumber;

class CadHostSelectionTest : public test::CadHostTest {
protected:
    // The document comes from activeDocument() and not from open() itself, so the helper relies on
    // the drawing just opened being the active one.
    DocumentPtr open(const char* fixture)
    {
        app->documents()->open(test::copyFixture(QLatin1String(fixture), QStringLiteral("d.dwg")));
        return app->activeDocument();
    }

    // Keeps the order of the set, so a comparison with a list also checks the order of selection.
    // The set must hold text entities only: textString() on an INSERT raises ObjectRequired, as
    // EntityMembers shows.
    static QStringList selectedTexts(const SelectionSetPtr& set)
    {
        QStringList texts;
        for (int i = 0; i < set->count(); ++i)
            texts << set->item(i)->textString();
        return texts;
    }

    // GoogleTest builds a new fixture object for each test, so this initializer runs again before
    // every test body.
    ApplicationPtr app = startApplication(QStringLiteral("AutoCAD.Application"));
};

TEST_F(CadHostSelectionTest, NamesExistOncePerDrawing)
{
    const DocumentPtr document = open("r2000_attribs.dxf");
    const SelectionSetsPtr sets = document->selectionSets();
    EXPECT_EQ(sets->count(), 0);
    const SelectionSetPtr ss = sets->add(QStringLiteral("SS"));
    sets->add(QStringLiteral("Other"));
    EXPECT_EQ(errorNumber([&] { sets->add(QStringLiteral("SS")); }), Err::AlreadyExists);
    // Set names compare without case, so "ss" collides with the existing "SS".
    EXPECT_EQ(errorNumber([&] { sets->add(QStringLiteral("ss")); }), Err::AlreadyExists);
    EXPECT_EQ(errorNumber([&] { sets->add(QString()); }), Err::InvalidCall);
    EXPECT_EQ(sets->item(QStringLiteral("SS")), ss);
    // A lookup by an unknown name fails as a bad index and creates no set.
    EXPECT_EQ(errorNumber([&] { sets->item(QStringLiteral("None")); }), Err::IndexOutOfRange);

    QStringList names;
    // The sets are listed in the order they were added.
    for (const SelectionSetPtr& set : sets->sets())
        names << set->name();
    EXPECT_EQ(names, (QStringList{QStringLiteral("SS"), QStringLiteral("Other")}));
    EXPECT_EQ(document->selectionSets()->count(), 2) << "the sets live with the drawing";

    ss->select(5, std::nullopt, std::nullopt, {});
    EXPECT_GT(ss->count(), 0);
    ss->clear();
    EXPECT_EQ(ss->count(), 0);
    // Unlike clear(), which leaves an empty but usable set, deleteSet() ends the set itself: the
    // handle still held here raises ObjectMissing from then on.
    ss->deleteSet();
    EXPECT_EQ(sets->count(), 1);
    EXPECT_EQ(errorNumber([&] { ss->count(); }), Err::ObjectMissing);
    // errorNumber gives 0 when the call raises nothing.
    EXPECT_EQ(errorNumber([&] { sets->add(QStringLiteral("SS")); }), 0)
        << "a deleted name is free again";
}

TEST_F(CadHostSelectionTest, SetsDoNotOutliveTheDrawing)
{
    DocumentPtr document = open("r2000_attribs.dxf");
    // Read while the drawing is open, because the test needs the path after the close to open the
    // same file again.
    const QString path = document->fullName();
    const SelectionSetPtr ss = document->selectionSets()->add(QStringLiteral("SS"));
    ss->select(5, std::nullopt, std::nullopt, {});
    const EntityPtr entity = ss->item(0);
    document->close(true);
    // The handles outlive the drawing as C++ objects, but using them must raise an automation
    // error instead of reaching into the closed document.
    EXPECT_EQ(errorNumber([&] { ss->count(); }), Err::ObjectMissing);
    EXPECT_EQ(errorNumber([&] { entity->layer(); }), Err::ObjectMissing);
    app->documents()->open(path);
    // Even after close(true) the reopened drawing starts with no sets: they belong to the open
    // document and are not stored in its file.
    EXPECT_EQ(app->activeDocument()->selectionSets()->count(), 0);
}

// "All" is model space and every layout, never a block definition's contents,
// in R12, R2000 and R2018 alike.
TEST_F(CadHostSelectionTest, SelectAllReachesModelSpaceAndLayouts)
{
    // Texts are expected with model space first, then the layouts. "ö" comes back as a character,
    // while \U+20AC stays as those seven characters; \U+D83D\U+DE00 is one character written as
    // its two UTF-16 surrogates.
    const struct {
        const char* fixture;
        QStringList texts;
    } cases[] = {
        {"r12_attribs.dxf", {QStringLiteral("Dörr \\U+20AC"), QStringLiteral("Pappersrymd")}},
        {"r2000_attribs.dxf",
         {QStringLiteral("Dörr \\U+20AC \\U+0416"), QStringLiteral("Aktiv pappersrymd"),
          QStringLiteral("Layout two")}},
        {"r2018_attribs.dxf",
         {QStringLiteral("Dörr \\U+20AC \\U+0416 \\U+95E8 \\U+D83D\\U+DE00"),
          QStringLiteral("Aktiv pappersrymd"), QStringLiteral("Layout two")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const DocumentPtr document = open(c.fixture);
        const SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("SS"));
        // The filter is two parallel arrays, group codes and their values. Group 0 is the entity
        // type, so this one keeps TEXT entities only.
        set->select(5, std::nullopt, std::nullopt, {{0}, {QStringLiteral("TEXT")}});
        EXPECT_EQ(selectedTexts(set), c.texts);

        set->clear();
        // With an empty filter every type passes, so a type absent from the list was never reached
        // and not merely filtered out. The clear() before it is needed because select adds to the
        // set.
        set->select(5, std::nullopt, std::nullopt, {});
        QStringList types;
        for (int i = 0; i < set->count(); ++i)
            types << set->item(i)->entityName();
        EXPECT_FALSE(types.contains(QStringLiteral("ATTRIB")));
        EXPECT_FALSE(types.contains(QStringLiteral("ATTDEF")));
        EXPECT_FALSE(types.contains(QStringLiteral("LINE"))) << "the DOOR block's line";
        document->close(false);
    }
}

TEST_F(CadHostSelectionTest, FiltersOfTheJobs)
{
    const DocumentPtr document = open("r2018_attribs.dxf");
    const SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("SS"));
    // Clears first so that each count stands for one filter alone. An error raised by select
    // passes through to the errorNumber call around it.
    const auto count = [&](const QVector<qint16>& codes, const QStringList& values) {
        set->clear();
        set->select(5, std::nullopt, std::nullopt, {codes, values});
        return set->count();
    };
    const QString insert = QStringLiteral("INSERT");
    // Code -4 marks a grouping operator instead of a condition. The fixture has three TEXT
    // entities and one MTEXT, hence 4; the comma list in the next check says the same in a single
    // pattern.
    EXPECT_EQ(count({-4, 0, 0, -4}, {QStringLiteral("<OR"), QStringLiteral("TEXT"),
                                     QStringLiteral("MTEXT"), QStringLiteral("OR>")}),
              4);
    EXPECT_EQ(count({0}, {QStringLiteral("text,mtext")}), 4);
    // Conditions side by side must all hold. Group 2 is the block name of an INSERT, and "*" takes
    // both inserts.
    EXPECT_EQ(count({0, 2}, {insert, QStringLiteral("*")}), 2);
    EXPECT_EQ(count({0, 2}, {insert, QStringLiteral("titleblock")}), 1);
    // Each "#" stands for one digit. This pattern finds one of the two inserts, and the negated
    // "~Frame*" finds the other.
    EXPECT_EQ(count({0, 2}, {insert, QStringLiteral("Frame##")}), 1);
    EXPECT_EQ(count({0, 2}, {insert, QStringLiteral("~Frame*")}), 1);
    EXPECT_EQ(count({0, 2}, {insert, QString()}), 0) << "an empty pattern matches no block name";
    EXPECT_EQ(count({0, 8}, {QStringLiteral("MTEXT"), QStringLiteral("NOTES")}), 1);
    EXPECT_EQ(errorNumber([&] {
                  count({0, 62}, {insert, QStringLiteral("1")});
              }),
              Err::InvalidCall);
    EXPECT_EQ(errorNumber([&] {
                  count({-4, 0}, {QStringLiteral("<OR"), insert});
              }),
              Err::InvalidCall);
    // Two codes with only one value: the arrays must have the same length.
    EXPECT_EQ(errorNumber([&] { count({0, 2}, {insert}); }), Err::InvalidCall);
}

// Select adds to what the set holds, without taking an entity twice.
TEST_F(CadHostSelectionTest, SelectAddsToTheSet)
{
    const DocumentPtr document = open("r2018_attribs.dxf");
    const SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("SS"));
    // Takes the three TEXT entities. The second select matches these again plus one MTEXT, so the
    // set ends at 4 and not at 7.
    set->select(5, std::nullopt, std::nullopt, {{0}, {QStringLiteral("TEXT")}});
    set->select(5, std::nullopt, std::nullopt, {{0}, {QStringLiteral("TEXT,MTEXT")}});
    EXPECT_EQ(set->count(), 4);
}

TEST_F(CadHostSelectionTest, EntityMembers)
{
    const DocumentPtr document = open("r2018_attribs.dxf");
    const SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("SS"));
    set->select(5, std::nullopt, std::nullopt, {{0}, {QStringLiteral("INSERT,TEXT")}});
    const EntityPtr insert = set->item(0);
    // The filter lets through two inserts as well as the texts, and the fixture's order puts a
    // TEXT at index 2. The ASSERTs below stop the test if that order changes, since the later
    // checks depend on it.
    const EntityPtr text = set->item(2);
    ASSERT_EQ(insert->entityName(), QStringLiteral("INSERT"));
    ASSERT_EQ(text->entityName(), QStringLiteral("TEXT"));
    EXPECT_EQ(insert->layer(), QStringLiteral("TITLE"));
    EXPECT_EQ(text->layer(), QStringLiteral("TEXTS"));

    // A member that the entity's type does not have raises ObjectRequired, for reading and writing
    // alike.
    EXPECT_EQ(errorNumber([&] { insert->textString(); }), Err::ObjectRequired);
    EXPECT_EQ(errorNumber([&] { insert->setTextString(QStringLiteral("x")); }),
              Err::ObjectRequired);
    EXPECT_EQ(errorNumber([&] { text->hasAttributes(); }), Err::ObjectRequired);
    EXPECT_EQ(errorNumber([&] { text->getAttributes(); }), Err::ObjectRequired);
    // Colours run from 0 to 256 inclusive; -1 and 257 lie just outside on either side.
    for (qint16 bad : {qint16(-1), qint16(257)})
        EXPECT_EQ(errorNumber([&] { text->setColor(bad); }), Err::InvalidCall);
    for (qint16 good : {qint16(0), qint16(7), qint16(256)})
        EXPECT_EQ(errorNumber([&] { insert->setColor(good); }), 0);

    // The escape is kept as written: reading the text back gives \U+0416 and not the character it
    // names.
    text->setTextString(QStringLiteral("Ny \\U+0416"));
    EXPECT_EQ(text->textString(), QStringLiteral("Ny \\U+0416"));
    EXPECT_EQ(set->item(2)->textString(), QStringLiteral("Ny \\U+0416"))
        << "another handle sees the change";
}

} // namespace
