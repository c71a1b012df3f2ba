// Each class name gives the host's own dialect: how Select is called, where
// selection-set items start and how attributes are reached. A call in another
// dialect's way fails, so a job that takes the wrong branch shows up here.
#include "CadTestSupport.h"

using namespace kalvento;
using namespace kalvento::cad;
using test::errorNumber;

namespace {

namespace Err = AutomationErrorNumber;

// One host to run the tests against: the class name the application is started with, and whether
// its calls follow the intelliCad branch.
struct DialectCase {
    const char* className;
    bool intelliCad;
};

// Starts the host named by the parameter with one drawing open and an empty selection set in it.
// The helpers below make each call in that host's way, so a test can use them without asking which
// one runs.
class CadHostDialectTest : public test::CadHostTest,
                           public ::testing::WithParamInterface<DialectCase> {
protected:
    void SetUp() override
    {
        test::CadHostTest::SetUp();
        app = startApplication(QString::fromLatin1(GetParam().className));
        path =
            test::copyFixture(QStringLiteral("r2018_attribs.dxf"), QStringLiteral("Ritning 1.dwg"));
        app->documents()->open(path, false);
        document = app->activeDocument();
        set = document->selectionSets()->add(QStringLiteral("SS"));
    }

    // Selects without corners, by mode 11 or mode 5 as the host wants it. Codes and values pair up
    // by position: {0, 2} with INSERT and a pattern asks for block references whose name matches.
    void selectAll(const QVector<qint16>& codes, const QStringList& values)
    {
        if (GetParam().intelliCad)
            set->select(11, std::nullopt, std::nullopt, {codes, values});
        else
            set->select(5, std::nullopt, std::nullopt, {codes, values});
    }

    void selectBlocks(const QString& pattern)
    {
        selectAll({0, 2}, {QStringLiteral("INSERT"), pattern});
    }

    int first() const { return GetParam().intelliCad ? 1 : 0; }
    // With three items this is 3 when counting starts at 1 and 2 when it starts at 0; for an empty
    // set it lies below first, so a loop between them does not run.
    int last() const { return first() + set->count() - 1; }

    ApplicationPtr app;
    QString path;
    DocumentPtr document;
    SelectionSetPtr set;
};

// Both the mode and the corners are tried wrongly. For intelliCad mode 11 is right, so in its
// second call the corners alone cause the error.
TEST_P(CadHostDialectTest, SelectionModeAndCorners)
{
    const QVector<qint16> codes{0};
    const QStringList values{QStringLiteral("TEXT")};
    const Point3 corner;
    if (GetParam().intelliCad) {
        EXPECT_EQ(errorNumber([&] {
                      set->select(5, std::nullopt, std::nullopt, {codes, values});
                  }),
                  Err::InvalidCall);
        EXPECT_EQ(errorNumber([&] {
                      set->select(11, corner, corner, {codes, values});
                  }),
                  Err::InvalidCall);
    } else {
        EXPECT_EQ(errorNumber([&] {
                      set->select(11, std::nullopt, std::nullopt, {codes, values});
                  }),
                  Err::InvalidCall);
        EXPECT_EQ(errorNumber([&] {
                      set->select(0, corner, corner, {codes, values});
                  }),
                  Err::InvalidCall);
    }
    // The refused calls must leave the set empty, or the count of 3 below would not come from the
    // one valid call.
    EXPECT_EQ(set->count(), 0);
    selectAll(codes, values);
    EXPECT_EQ(set->count(), 3);
}

TEST_P(CadHostDialectTest, ItemIndexesFollowTheDialect)
{
    selectAll({}, {});
    ASSERT_GT(set->count(), 1);
    for (int i = first(); i <= last(); ++i)
        EXPECT_EQ(errorNumber([&] { set->item(i)->entityName(); }), 0) << i;
    // One step outside either end must raise; index 0 is thus an error in one dialect and the
    // first item in the other.
    EXPECT_EQ(errorNumber([&] { set->item(first() - 1); }), Err::IndexOutOfRange);
    EXPECT_EQ(errorNumber([&] { set->item(last() + 1); }), Err::IndexOutOfRange);
}

TEST_P(CadHostDialectTest, AttributesAsArrayOrCollection)
{
    selectBlocks(QStringLiteral("TITLEBLOCK"));
    ASSERT_EQ(set->count(), 1);
    const EntityPtr insert = set->item(first());
    ASSERT_TRUE(insert->hasAttributes());
    const AttributeListPtr attributes = insert->getAttributes();
    QStringList tags;
    if (!GetParam().intelliCad) {
        ASSERT_TRUE(attributes->isArray());
        EXPECT_EQ(attributes->lowerBound(), 0);
        // The upper bound is the last index, not the count: 2 for three attributes, which makes
        // element 3 the first one out of range.
        ASSERT_EQ(attributes->upperBound(), 2);
        for (int i = 0; i <= attributes->upperBound(); ++i)
            tags << attributes->element(i)->tagString();
        EXPECT_EQ(errorNumber([&] { attributes->element(3); }), Err::IndexOutOfRange);
        EXPECT_EQ(errorNumber([&] { attributes->count(); }), Err::ObjectRequired);
        EXPECT_EQ(errorNumber([&] { attributes->item(0); }), Err::ObjectRequired);
    } else {
        ASSERT_FALSE(attributes->isArray());
        const int count = attributes->count();
        ASSERT_EQ(count, 3);
        // The job reads 0..Count: exactly one of the two ends fails.
        int failures = 0;
        // Four indexes are tried for three attributes. Index 0 fails if items count from 1, index
        // 3 if they count from 0; either way the tags come in the same order.
        for (int i = 0; i <= count; ++i) {
            try {
                tags << attributes->item(i)->tagString();
            } catch (const AutomationError& error) {
                EXPECT_EQ(error.number(), Err::IndexOutOfRange);
                ++failures;
            }
        }
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(errorNumber([&] { attributes->upperBound(); }), Err::TypeMismatch);
        EXPECT_EQ(errorNumber([&] { attributes->element(0); }), Err::TypeMismatch);
    }
    EXPECT_EQ(tags, (QStringList{QStringLiteral("PAGE"), QStringLiteral("TITLE"),
                                 QStringLiteral("DESC")}));
}

// A block reference without attributes gives an empty array or collection.
TEST_P(CadHostDialectTest, BlockReferenceWithoutAttributes)
{
    const QString plain = test::makeTempFolder() + QStringLiteral("/plain.dxf");
    ASSERT_TRUE(test::writeFile(
        plain, test::dxfDrawing(
                   "AC1015",
                   test::dxfTags(
                       {{0, "INSERT"}, {8, "0"}, {2, "DOOR"}, {10, "0"}, {20, "0"}, {30, "0"}}))));
    app->documents()->open(plain);
    auto sets = app->activeDocument()->selectionSets();
    // The new drawing is now the active one and has sets of its own; the member is replaced
    // because selectBlocks and first work on it.
    set = sets->add(QStringLiteral("SS"));
    selectBlocks(QStringLiteral("*"));
    ASSERT_EQ(set->count(), 1);
    const EntityPtr insert = set->item(first());
    EXPECT_FALSE(insert->hasAttributes());
    if (GetParam().intelliCad)
        EXPECT_EQ(insert->getAttributes()->count(), 0);
    else
        EXPECT_EQ(insert->getAttributes()->upperBound(), -1);
}

INSTANTIATE_TEST_SUITE_P(Hosts, CadHostDialectTest,
                         ::testing::Values(DialectCase{"AutoCAD.Application", false},
                                           DialectCase{"AutoCAD.Application.24", false},
                                           DialectCase{"BricscadApp.AcadApplication", false},
                                           DialectCase{"icad.Application", true}),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in a name, so the
                             // dots go: AutoCAD.Application.24 becomes AutoCADApplication24. The
                             // names must also differ from each other.
                             QString name = QString::fromLatin1(info.param.className);
                             name.remove(QLatin1Char('.'));
                             return name.toStdString();
                         });

} // namespace
