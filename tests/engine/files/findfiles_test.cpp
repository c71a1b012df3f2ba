/*
 * Checks the file search that takes a folder path ending in a Windows wildcard pattern and returns
 * bare file names, and the helper that cuts a text at its first NUL. The tests fill temporary
 * folders with empty files, search them and mostly compare sorted lists, so no order of results is
 * promised. A search without a match gives a list holding one empty name, so a size of 1 alone
 * does not mean that something was found.
 */
#include "engine/files/FileSearch.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kalvento;

namespace {

// Uses EXPECT because a fatal GoogleTest assertion can only stand in a function that returns void.
// Each file is closed when its QFile leaves the loop body, and stays empty.
QString folderWith(const QStringList& files, const QStringList& folders = {})
{
    const QString folder = test::makeTempFolder();
    for (const QString& name : files) {
        QFile file(folder + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    for (const QString& name : folders)
        EXPECT_TRUE(QDir(folder).mkdir(name));
    return folder;
}

// Takes a copy because sort() works in place. Both sides of a comparison pass through here, so the
// expected lists may be written in any order.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Ten names that tell the rules apart: extensions in mixed case, one that only begins with "dwg",
// a second extension, none at all, a leading dot, brackets and a letter outside ASCII.
const QStringList Drawings = {
    QStringLiteral("a.dwg"),     QStringLiteral("B.DWG"),       QStringLiteral("ab.Dwg"),
    QStringLiteral("abc.dwg"),   QStringLiteral("x.dwgx"),      QStringLiteral("x.dwg.bak"),
    QStringLiteral("README"),    QStringLiteral(".hidden.dwg"), QStringLiteral("[old]x.dwg"),
    QStringLiteral("Åland.dwg"),
};

// The pattern is UTF-8 and is joined to the folder by the test; an expected list of one empty name
// means no match.
struct SearchCase {
    const char* pattern;
    QStringList expected;
};

// Windows wildcard rules on a folder of odd names, and a sub-folder
// "plans.dwg" that is listed like a file.
TEST(FindFiles, Wildcards)
{
    const QString folder = folderWith(Drawings, {QStringLiteral("plans.dwg")});
    const SearchCase cases[] = {
        {"*.dwg",
         {QStringLiteral(".hidden.dwg"), QStringLiteral("B.DWG"), QStringLiteral("[old]x.dwg"),
          QStringLiteral("a.dwg"), QStringLiteral("ab.Dwg"), QStringLiteral("abc.dwg"),
          QStringLiteral("plans.dwg"), QStringLiteral("Åland.dwg")}},
        {"A?.DWG", {QStringLiteral("a.dwg"), QStringLiteral("ab.Dwg")}},
        {"?.dwg", {QStringLiteral("B.DWG"), QStringLiteral("a.dwg")}},
        {"a??.dwg", {QStringLiteral("a.dwg"), QStringLiteral("ab.Dwg"), QStringLiteral("abc.dwg")}},
        {"a*", {QStringLiteral("a.dwg"), QStringLiteral("ab.Dwg"), QStringLiteral("abc.dwg")}},
        {"[old]*.dwg", {QStringLiteral("[old]x.dwg")}},
        {"å*.DWG", {QStringLiteral("Åland.dwg")}},
        {"readme.*", {QStringLiteral("README")}},
        {"x.dwg?", {QStringLiteral("x.dwgx")}},
        {"*.bak", {QStringLiteral("x.dwg.bak")}},
        {"*.xls", {QString()}},
        {"", {QString()}},
    };
    for (const SearchCase& c : cases) {
        const QString pattern = folder + u'/' + QString::fromUtf8(c.pattern);
        EXPECT_EQ(sorted(FindFiles(pattern)), sorted(c.expected)) << c.pattern;
    }
    // "*.*" takes in README too, although it has no dot: ten files and the sub-folder make 11.
    EXPECT_EQ(FindFiles(folder + QStringLiteral("/*.*")).size(), Drawings.size() + 1);
}

TEST(FindFiles, EmptyOrMissingFolderGivesOneEmptyName)
{
    const QString empty = test::makeTempFolder();
    EXPECT_EQ(FindFiles(empty + QStringLiteral("/*.dwg")), QStringList{QString()});
    EXPECT_EQ(FindFiles(empty + QStringLiteral("/missing/*.dwg")), QStringList{QString()});
    // A path that ends in the separator has an empty pattern, which matches nothing.
    EXPECT_EQ(FindFiles(empty + QStringLiteral("/")), QStringList{QString()});
}

TEST(FindFiles, ThreeDrawingsGiveThreeNames)
{
    const QString folder = folderWith({QStringLiteral("1.dwg"), QStringLiteral("2.dwg"),
                                       QStringLiteral("3.dwg"), QStringLiteral("notes.txt")});
    const QStringList names = FindFiles(folder + QStringLiteral("/*.dwg"));
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(sorted(names), (QStringList{QStringLiteral("1.dwg"), QStringLiteral("2.dwg"),
                                          QStringLiteral("3.dwg")}));
}

// The count is a 16-bit number: a folder with more matches gives the first
// 32767 and no error.
TEST(FindFiles, StopsAtTheLimit)
{
    // One file more than the limit is made, so a search that does not stop would return 32768
    // names.
    const QString folder = test::makeTempFolder();
    for (int i = 0; i < FindFilesLimit + 1; ++i) {
        QFile file(folder + QStringLiteral("/%1.dwg").arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList names = FindFiles(folder + QStringLiteral("/*.DWG"));
    EXPECT_EQ(names.size(), FindFilesLimit);
    // removeDuplicates() returns how many entries it dropped, so 0 proves that the names are all
    // different.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

// Only the first NUL counts: "a.dwg", NUL, "junk", NUL gives "a.dwg", and a text that begins with
// a NUL gives an empty one.
TEST(FileSearch, StripAtNul)
{
    const QChar nul(0);
    EXPECT_EQ(StripAtNul(QString()), QString());
    EXPECT_EQ(StripAtNul(QString(nul) + QStringLiteral("x")), QString());
    EXPECT_EQ(StripAtNul(QStringLiteral("a.dwg")), QStringLiteral("a.dwg"));
    EXPECT_EQ(StripAtNul(QStringLiteral("a.dwg") + nul + QStringLiteral("junk") + nul),
              QStringLiteral("a.dwg"));
}

} // namespace
