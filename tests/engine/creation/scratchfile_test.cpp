// Which file the scratch database is, and where it lives: the user's own,
// never a file that another user made or one that cannot serve as a
// database. Such a file is replaced from the template before a job uses it;
// where even that fails the job is told so (WordListDbUnusable).
#include "engine/creation/WordListDb.h"

#include "ChildProcess.h"
#include "FolderChecks.h"
#include "ScratchDatabase.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace kalvento;
using test::ScratchDatabase;

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::lstat(encoded(path).constData(), &info);
    return info.st_mode & 07777;
}

// One job's stores, read back as "Text|Page" rows.
QStringList storeAndReadBack(const QString& text)
{
    WordListDb wordListDb;
    wordListDb.OpenWordListDb();
    wordListDb.StoreText(text, QStringLiteral("1"));
    wordListDb.CloseWordListTables();
    return ScratchDatabase::occurrences();
}

// Puts an environment variable back when the test ends.
class SavedVariable {
public:
    explicit SavedVariable(const char* name)
        : m_name(name), m_set(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
    {
    }
    ~SavedVariable()
    {
        if (m_set)
            setenv(m_name, m_value.constData(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_set;
    QByteArray m_value;
};

class ScratchFileTest : public ::testing::Test {
protected:
    ScratchDatabase scratch;
    SavedVariable runtime{"XDG_RUNTIME_DIR"};
    SavedVariable systemTemp{"TMPDIR"};
};

// Without TEMP the file is in $XDG_RUNTIME_DIR when that is a folder of the
// user's alone, else in a folder of the user's own, mode 0700, in the system
// temporary folder; never in a file there that anyone could have made.
TEST_F(ScratchFileTest, WithoutTempItLivesInAFolderOfTheUsersAlone)
{
    const QString systemFolder = test::makeTempFolder(QStringLiteral("tmp"));
    setenv("TMPDIR", encoded(systemFolder).constData(), 1);
    const QString own = systemFolder + QStringLiteral("/kalvento-") + QString::number(::geteuid());
    const QString privateRuntime = test::makeTempFolder(QStringLiteral("run"));
    ::chmod(encoded(privateRuntime).constData(), 0700);
    const QString openRuntime = test::makeTempFolder(QStringLiteral("open"));
    ::chmod(encoded(openRuntime).constData(), 0755);

    struct Case {
        const char* name;
        const char* temp; // nullptr: unset
        QString runtime;  // empty: unset
        QString folder;
    };
    const Case cases[] = {
        {"runtime folder", "", privateRuntime, privateRuntime},
        {"no runtime folder", nullptr, QString(), own},
        {"runtime folder open to others", nullptr, openRuntime, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.temp)
            setenv("TEMP", c.temp, 1);
        else
            unsetenv("TEMP");
        if (c.runtime.isEmpty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", encoded(c.runtime).constData(), 1);
        EXPECT_EQ(wordListDbPath(), c.folder + QStringLiteral("/wlTemp.mdb"));
        EXPECT_EQ(storeAndReadBack(QStringLiteral("Motor")),
                  QStringList{QStringLiteral("Motor|1")});
        EXPECT_TRUE(QFile::exists(c.folder + QStringLiteral("/wlTemp.mdb")));
        EXPECT_EQ(modeOf(c.folder), mode_t(0700));
    }

    // The user's own folder that has come to be open to others is closed again.
    unsetenv("XDG_RUNTIME_DIR");
    ::chmod(encoded(own).constData(), 0755);
    EXPECT_EQ(wordListDbPath(), own + QStringLiteral("/wlTemp.mdb"));
    EXPECT_EQ(modeOf(own), mode_t(0700));
}

// A folder of that name that is not the user's (a link to elsewhere, another
// user's folder) is not used: the job is told, and nothing is written there.
TEST_F(ScratchFileTest, AFolderThatIsNotTheUsersIsRefused)
{
    const QString systemFolder = test::makeTempFolder(QStringLiteral("tmp"));
    setenv("TMPDIR", encoded(systemFolder).constData(), 1);
    unsetenv("TEMP");
    unsetenv("XDG_RUNTIME_DIR");
    const QString own = systemFolder + QStringLiteral("/kalvento-") + QString::number(::geteuid());
    const QString elsewhere = test::makeTempFolder(QStringLiteral("elsewhere"));

    ASSERT_EQ(::symlink(encoded(elsewhere).constData(), encoded(own).constData()), 0);
    QString why;
    EXPECT_TRUE(wordListDbPath(&why).isEmpty());
    EXPECT_FALSE(why.isEmpty());
    EXPECT_THROW(WordListDb().OpenWordListDb(), WordListDbUnusable);
    EXPECT_TRUE(test::folderEntries(elsewhere).isEmpty());

    if (test::runAsRoot()) {
        ASSERT_EQ(::unlink(encoded(own).constData()), 0);
        ASSERT_EQ(::mkdir(encoded(own).constData(), 0777), 0);
        ASSERT_EQ(::chown(encoded(own).constData(), test::OtherUser, test::OtherGroup), 0);
        EXPECT_THROW(WordListDb().OpenWordListDb(), WordListDbUnusable);
        EXPECT_TRUE(test::folderEntries(own).isEmpty());
    }
}

// Files that cannot serve as the job's database: the job would otherwise
// export nothing for good (an empty file left by a full disk) or an earlier
// job's texts.
struct UnusableFile {
    const char* name;
    std::function<void(const QString& path)> make;
};

class ScratchFileReplacedTest : public ::testing::TestWithParam<UnusableFile> {
protected:
    ScratchDatabase scratch;
};

TEST_P(ScratchFileReplacedTest, IsReplacedFromTheTemplate)
{
    GetParam().make(scratch.path());
    EXPECT_EQ(storeAndReadBack(QStringLiteral("Motor")), QStringList{QStringLiteral("Motor|1")});
    const QFileInfo file(scratch.path());
    EXPECT_FALSE(file.isSymLink());
    EXPECT_EQ(file.ownerId(), ::geteuid());
    EXPECT_TRUE(file.isWritable());
}

// A database made from the template holding `count` texts, as an earlier job
// leaves it.
void databaseWithTexts(const QString& path, int count)
{
    QFile::copy(applicationFolder() + QStringLiteral("/template.mdb"), path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto connection = db::Connection::open(path);
    connection->execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < count; ++i) {
        connection->run(QStringLiteral("INSERT INTO Texts (Text) VALUES (?)"),
                        {QStringLiteral("Tidigare text %1").arg(i)});
        connection->run(QStringLiteral("INSERT INTO Pages (ID_Text, Page) VALUES (?, '1')"),
                        {connection->lastInsertId()});
    }
    connection->execute(QStringLiteral("COMMIT"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScratchFileReplacedTest,
    ::testing::Values(UnusableFile{"empty",
                                   [](const QString& path) {
                                       test::writeFile(path, QByteArray());
                                   }},
                      UnusableFile{"damaged",
                                   [](const QString& path) {
                                       test::writeFile(path, QByteArray(8192, 'x'));
                                       test::writeFile(path + QStringLiteral("-wal"),
                                                       QByteArray(4096, 'w'));
                                   }},
                      UnusableFile{"withoutTables",
                                   [](const QString& path) {
                                       db::Connection::open(path,
                                                            db::Connection::OpenMode::CreateFile)
                                           ->execute(QStringLiteral("CREATE TABLE Other (x)"));
                                   }},
                      UnusableFile{"cutShort",
                                   [](const QString& path) {
                                       databaseWithTexts(path, 3000);
                                       QFile::resize(path, 4096);
                                   }},
                      UnusableFile{"readOnly",
                                   [](const QString& path) {
                                       databaseWithTexts(path, 1);
                                       QFile::setPermissions(path, QFileDevice::ReadOwner);
                                   }},
                      UnusableFile{"linkToAnotherFile",
                                   [](const QString& path) {
                                       const QString other =
                                           test::makeTempFolder() + QStringLiteral("/other.mdb");
                                       databaseWithTexts(other, 1);
                                       QFile::link(other, path);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy of the template that meets a full disk leaves no file behind, so the
// next job, with room again, makes a whole one.
TEST_F(ScratchFileTest, FullDiskLeavesNoBrokenCopy)
{
    const qint64 templateSize =
        QFileInfo(applicationFolder() + QStringLiteral("/template.mdb")).size();
    ASSERT_GT(templateSize, 2048);
    const test::ChildOutcome outcome = test::runInChild([&] {
        test::limitFileSize(rlim_t(templateSize / 2));
        WordListDb().OpenWordListDb();
        return QStringLiteral("opened");
    });
    EXPECT_EQ(outcome.exitCode, 2) << outcome.report.toStdString();
    EXPECT_TRUE(outcome.report.contains(qt_error_string(EFBIG))) << outcome.report.toStdString();
    EXPECT_TRUE(test::folderEntries(scratch.folder).isEmpty());

    EXPECT_EQ(storeAndReadBack(QStringLiteral("Motor")), QStringList{QStringLiteral("Motor|1")});
}

// Two users with one TEMP folder: the second never sees the first one's
// texts. Where the folder lets it replace the first one's file, its job goes
// on with its own; where it does not (a sticky folder such as /tmp), the job
// is told and the other user's file stays as it was.
TEST(ScratchFileOfAnotherUser, IsReplacedOrRefused)
{
    if (!test::runAsRoot())
        GTEST_SKIP() << "needs two other users: run as the superuser";
    for (const bool sticky : {false, true}) {
        SCOPED_TRACE(sticky ? "sticky folder" : "shared folder");
        const test::PublicFolder temp(sticky ? 01777 : 0777);
        const auto jobAs = [&](uid_t user, const QString& text) {
            return test::runInChild([&] {
                test::becomeUser(user, test::OtherGroup);
                setenv("TEMP", encoded(temp.path()).constData(), 1);
                try {
                    QStringList rows = storeAndReadBack(text);
                    rows << QStringLiteral("owner %1").arg(QFileInfo(wordListDbPath()).ownerId());
                    return rows.join(QLatin1Char(','));
                } catch (const WordListDbUnusable& failure) {
                    return QString(QStringLiteral("unusable: ") + failure.description());
                }
            });
        };
        ASSERT_EQ(jobAs(test::OtherUser, QStringLiteral("Främmande")).report,
                  QStringLiteral("Främmande|1,owner %1").arg(test::OtherUser));

        const QString second = jobAs(test::ThirdUser, QStringLiteral("Egen")).report;
        if (sticky) {
            EXPECT_TRUE(second.startsWith(QStringLiteral("unusable: "))) << second.toStdString();
            EXPECT_EQ(QFileInfo(temp.filePath(QStringLiteral("wlTemp.mdb"))).ownerId(),
                      test::OtherUser);
        } else {
            EXPECT_EQ(second, QStringLiteral("Egen|1,owner %1").arg(test::ThirdUser));
        }
    }
}

} // namespace
