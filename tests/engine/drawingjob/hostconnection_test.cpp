// The host steps as the word-list job uses them, and the attribute reading of
// each host kind, against the in-memory host. Each binary checks its own
// build's kind.

#include "fakes/FakeCadHost.h"
#include "JobFixture.h"

#include "engine/drawingjob/HostConnection.h"
#include "engine/files/AppPaths.h"
#include "engine/state/SharedState.h"

#include <cstdlib>

using namespace kalvento;
using namespace kalvento::test;

namespace {

// The in-memory host is a member, so every test begins with a host of its own that no earlier test
// has left running. Drawings are registered under the test folder joined with their name, the same
// path the tests later pass to openDrawing.
class HostConnectionTest : public JobFixture {
protected:
    std::shared_ptr<FakeDrawing> addDrawing(const QString& name,
                                            QVector<FakeEntityPtr> entities = {})
    {
        return host.addDrawing(joinPath(folder, name), std::move(entities));
    }

    FakeCadClasses host;
};

// Tags are numbered from zero, so blockWith(3, 1) carries T0, T1 and T2 and blockWith(0, 1)
// carries none. The attributes take the collection form only in the IntelliCAD build.
FakeEntityPtr blockWith(int attributes, int collectionBase)
{
    auto entity = std::make_shared<FakeEntity>();
    entity->type = QStringLiteral("INSERT");
    entity->blockName = QStringLiteral("B");
    entity->collectionForm = buildHostKind() == HostKind::IntelliCad;
    entity->collectionBase = collectionBase;
    for (int i = 0; i < attributes; ++i) {
        auto a = std::make_shared<FakeAttribute>();
        a->tag = QStringLiteral("T%1").arg(i);
        entity->attributes.push_back(a);
    }
    return entity;
}

// Keeps order and repeats, so comparing the result shows an attribute read twice, left out or
// moved.
QStringList tags(const QVector<cad::AttributePtr>& attributes)
{
    QStringList result;
    for (const auto& a : attributes)
        result << a->tagString();
    return result;
}

} // namespace

// The three spellings differ in case on purpose: a lower-case "autocad" must give the same kind as
// the product's usual spelling.
TEST(HostKind, FollowsTheUpperCasedHostName)
{
    EXPECT_EQ(hostKindFromName(QStringLiteral("IntelliCAD")), HostKind::IntelliCad);
    EXPECT_EQ(hostKindFromName(QStringLiteral("autocad")), HostKind::AutoCad);
    EXPECT_EQ(hostKindFromName(QStringLiteral("BricsCAD")), HostKind::BricsCad);
}

TEST_F(HostConnectionTest, AttributesAreReadOnceEachInTheHostsOrder)
{
    const QString path = joinPath(folder, QStringLiteral("A.dwg"));
    // Kind 0 walks 0..Count: whichever base the collection has, one index
    // lies outside it and is passed over.
    for (const int base : {0, 1}) {
        // With three attributes the walk visits 0, 1, 2 and 3. Under base 0 index 3 is the one
        // outside, under base 1 it is index 0; both rounds must still give T0 to T2.
        SCOPED_TRACE(base);
        addDrawing(QStringLiteral("A.dwg"), {blockWith(3, base), blockWith(0, base)});
        auto connection = HostConnection::reach(buildHostKind(), HostJob::Translation);
        ASSERT_TRUE(connection);
        const cad::DocumentPtr document = connection->openDrawing(path);
        ASSERT_TRUE(document);

        // Asserted, since the item checks below make sense only when both blocks were selected.
        ASSERT_EQ(connection->selectInto(document, SelectionPass::BlockReferences,
                                         blockReferenceFilter(QStringLiteral("*"))),
                  2);
        // The index of the first item is asked for, not assumed. For two items the last lies one
        // above the first, so first + 2 is one past the end and gives null.
        const int first = connection->firstItemIndex();
        EXPECT_EQ(connection->lastItemIndex(2) - first, 1);
        EXPECT_EQ(tags(connection->attributesOf(connection->selectedItem(first))),
                  (QStringList{QStringLiteral("T0"), QStringLiteral("T1"), QStringLiteral("T2")}));
        // A block without attributes gives an empty list, not an error.
        EXPECT_TRUE(connection->attributesOf(connection->selectedItem(first + 1)).isEmpty());
        EXPECT_EQ(connection->selectedItem(first + 2), nullptr);
        connection->closeDrawing(document);
        connection->release();
    }
}

TEST_F(HostConnectionTest, TheWordListJobOpensWithThePathAloneAndDropsChanges)
{
    const QString path = joinPath(folder, QStringLiteral("A.dwg"));
    auto drawing = addDrawing(QStringLiteral("A.dwg"));
    auto connection = HostConnection::reach(buildHostKind(), HostJob::WordListCreation);
    ASSERT_TRUE(connection);

    // The calls from here to closeDrawing are made in the order the log is compared in below;
    // moving one changes the expected list.
    connection->minimizeHostWindow();
    const cad::DocumentPtr document = connection->openDrawing(path);
    ASSERT_TRUE(document);
    // The drawing holds no entities, so the count is 0, yet the selection set is still added and
    // the select call still logged.
    EXPECT_EQ(connection->selectInto(document, SelectionPass::TitleBlocks,
                                     blockReferenceFilter(QStringLiteral("X"))),
              0);
    connection->closeDrawing(document);

    // The log differs by build in three places: only AutoCAD begins with Visible=1, IntelliCAD has
    // no WindowState entry, and the select mode is 11 for IntelliCAD but 5 for the other two.
    const bool icad = buildHostKind() == HostKind::IntelliCad;
    QStringList expected;
    if (buildHostKind() == HostKind::AutoCad)
        expected << QStringLiteral("Visible=1"); // shows the AutoCAD it had to start
    if (!icad)
        expected << QStringLiteral("WindowState=2");
    // "ro=-" stands for an open call that was given no read-only argument, and "save=0" for a
    // close that drops changes.
    expected << QStringLiteral("Open A.dwg ro=-") << QStringLiteral("Visible=1")
             << QStringLiteral("Add SS")
             << (icad ? QStringLiteral("Select 11") : QStringLiteral("Select 5"))
             << QStringLiteral("Close save=0");
    EXPECT_EQ(host.last->log, expected);
    EXPECT_EQ(drawing->saves, 0);
}

TEST_F(HostConnectionTest, TheWordListJobTakesTheAutoCadClassFromACAPP)
{
    if (buildHostKind() != HostKind::AutoCad)
        GTEST_SKIP() << "ACAPP names an AutoCAD class only";
    // Set before the first reach, which takes the class name from it; the last argument replaces a
    // value already in the environment.
    setenv("ACAPP", "AutoCAD.Application.24", 1);

    auto wordList = HostConnection::reach(HostKind::AutoCad, HostJob::WordListCreation);
    ASSERT_TRUE(wordList);
    EXPECT_EQ(host.last->className(), QStringLiteral("AutoCAD.Application.24"));
    EXPECT_EQ(host.last->log, QStringList{QStringLiteral("Visible=1")}); // shown at once
    // False means that this connection had to start the instance itself, in contrast to the third
    // connection below.
    EXPECT_FALSE(wordList->wasRunning());

    // The translation job ignores ACAPP and, finding no plain AutoCAD, starts
    // one without showing it.
    auto translation = HostConnection::reach(HostKind::AutoCad, HostJob::Translation);
    ASSERT_TRUE(translation);
    EXPECT_EQ(host.last->className(), QStringLiteral("AutoCAD.Application"));
    EXPECT_TRUE(host.last->log.isEmpty());

    // A second word-list job attaches to the ACAPP instance it left running.
    auto again = HostConnection::reach(HostKind::AutoCad, HostJob::WordListCreation);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->wasRunning());
    // The environment belongs to the whole process, so the variable is cleared to keep later tests
    // in this binary on the plain class.
    unsetenv("ACAPP");
}
