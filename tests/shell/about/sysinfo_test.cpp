/*
 * Checks how the system information tool is found in the registry and started, and what the user
 * sees when that fails. Each test fills a temporary local-machine store, then presses the about
 * box's button or calls StartSysInfo directly, and reads the outcome from the fake desktop. A
 * usable PATH value names the tool itself; otherwise the shared tools folder is searched, and if
 * that fails too a message appears. GetKeyValue, which reads such values, is tested on its own
 * with raw bytes.
 */
#include "engine/state/BuildConstants.h"
#include "platform/registry/Registry.h"
#include "platform/registry/SqliteRegistryHive.h"
#include "shell/about/SystemInfo.h"
#include "shell/about/frmAbout.h"

#include "PrintQString.h"
#include "TestEnvironment.h"
#include "fakes/FakeDesktop.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace kalvento;
using namespace kalvento::registry;
using namespace Qt::StringLiterals;

namespace {

// The PATH value under the first key is the tool's full path. The MSINFO value under the second is
// only a folder, to which the file name MSINFO32.EXE is added.
const QString kToolKey = u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_s;
const QString kLocationKey = u"SOFTWARE\\Microsoft\\Shared Tools Location"_s;

// A local-machine store of the test's own.
class SysInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = test::makeTempFolder(u"sysinfo"_s);
        machine = std::make_unique<SqliteRegistryHive>(folder + u"/machine.sqlite"_s,
                                                       SqliteRegistryHive::Mode::ReadWrite);
        setRegistryHiveForTesting(RegistryRoot::LocalMachine, machine.get());
    }
    // The registry code is given a plain pointer while the fixture owns the hive, so the pointer
    // is withdrawn before the hive is destroyed.
    void TearDown() override { setRegistryHiveForTesting(RegistryRoot::LocalMachine, nullptr); }

    void store(const QString& key, const QString& name, const RegistryValue& value)
    {
        ASSERT_TRUE(machine->setValue(key, name, value));
    }

    // Creates an empty file, which is enough for the folder search; the fake desktop never runs
    // it.
    QString makeTool(const QString& name)
    {
        const QString path = folder + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    void pressSystemInfo(frmAbout& box)
    {
        QTest::mouseClick(box.findChild<QPushButton*>(u"cmdSysInfo"_s), Qt::LeftButton);
    }

    // The count is asserted first because front() needs an entry, and it also rules out a second
    // message.
    void expectUnavailableMessage() const
    {
        ASSERT_EQ(desktop.boxes.size(), 1);
        const desktop::MessageBoxRequest& box = desktop.boxes.front();
        EXPECT_EQ(box.text, u"System Information Is Unavailable At This Time"_s);
        EXPECT_EQ(box.buttons, desktop::Buttons::Ok);
        EXPECT_EQ(box.icon, desktop::Icon::None);
        EXPECT_EQ(box.title, buildConstants().title);
    }

    test::FakeDesktop desktop;
    QString folder;
    std::unique_ptr<SqliteRegistryHive> machine;
};

TEST_F(SysInfoTest, ToolNamedByItsPathStartsWithoutWaiting)
{
    // No file is created at this path, so a tool named by PATH is started without a check that it
    // exists.
    store(kToolKey, u"PATH"_s, RegistryValue::string(u"/opt/tools/sysinfo"_s));
    frmAbout box;
    box.show();
    pressSystemInfo(box);
    ASSERT_EQ(desktop.startedPrograms.size(), 1);
    EXPECT_EQ(desktop.startedPrograms.front().program, u"/opt/tools/sysinfo"_s);
    EXPECT_TRUE(desktop.startedPrograms.front().arguments.isEmpty());
    EXPECT_FALSE(desktop.startedPrograms.front().wait);
    EXPECT_TRUE(desktop.boxes.isEmpty());
    EXPECT_TRUE(box.isVisible());
}

TEST_F(SysInfoTest, ToolInTheSharedToolsFolderStartsWhenThePathIsMissing)
{
    const QString tool = makeTool(u"MSINFO32.EXE"_s);
    store(kLocationKey, u"MSINFO"_s, RegistryValue::string(folder));
    // PATH is not stored here, so the tool comes from the folder. The call goes past the form and
    // has no owner window.
    StartSysInfo(nullptr);
    ASSERT_EQ(desktop.startedPrograms.size(), 1);
    EXPECT_EQ(desktop.startedPrograms.front().program, tool);
    EXPECT_FALSE(desktop.startedPrograms.front().wait);
    EXPECT_TRUE(desktop.boxes.isEmpty());
}

// Store contents that end in the message; the box stays open.
struct UnavailableCase {
    const char* name;
    std::optional<RegistryValue> path;
    std::optional<RegistryValue> location; // "<folder>": the test's folder
    bool startFails;
};

class SysInfoUnavailableTest : public SysInfoTest,
                               public ::testing::WithParamInterface<UnavailableCase> {};

TEST_P(SysInfoUnavailableTest, SaysSoAndTheBoxStaysOpen)
{
    const UnavailableCase& c = GetParam();
    if (c.path)
        store(kToolKey, u"PATH"_s, *c.path);
    if (c.location) {
        // The cases are built before the temporary folder exists, so they carry a marker that is
        // replaced by the real path here.
        const bool here = c.location->data == RegistryValue::string(u"<folder>"_s).data;
        store(kLocationKey, u"MSINFO"_s, here ? RegistryValue::string(folder) : *c.location);
    }
    // Set before the click, since the tool is started during it.
    desktop.startProgramResult = !c.startFails;
    frmAbout box;
    box.show();
    pressSystemInfo(box);
    expectUnavailableMessage();
    EXPECT_EQ(desktop.boxes.front().owner, &box);
    EXPECT_TRUE(box.isVisible());
}

// The last argument names each case; such names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, SysInfoUnavailableTest,
    ::testing::Values(
        UnavailableCase{"NeitherValue", std::nullopt, std::nullopt, false},
        UnavailableCase{"PathNotAString", RegistryValue::dword(1), std::nullopt, false},
        UnavailableCase{"PathStartFails", RegistryValue::string(u"/opt/x"_s), std::nullopt, true},
        // An empty folder: the value is there, the tool is not.
        UnavailableCase{"FolderWithoutTool", std::nullopt, RegistryValue::string(u"<folder>"_s),
                        false},
        UnavailableCase{"FolderNotAString", std::nullopt, RegistryValue::dword(7), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SysInfoTest, APathTooLongForTheBufferCountsAsMissing)
{
    const QString tool = makeTool(u"MSINFO32.EXE"_s);
    // The text is too long by one character: 1023 and a closing NUL still fit, as the
    // FillsTheBuffer case below shows. The search then goes on to the folder instead of using a
    // cut-off path.
    store(kToolKey, u"PATH"_s, RegistryValue::string(QString(1024, u'x')));
    store(kLocationKey, u"MSINFO"_s, RegistryValue::string(folder));
    StartSysInfo(nullptr);
    ASSERT_EQ(desktop.startedPrograms.size(), 1);
    EXPECT_EQ(desktop.startedPrograms.front().program, tool);
}

// The two results are independent: a number counts as read but gives no text, while a missing or
// oversized value is not read at all.
struct KeyValueCase {
    const char* name;
    std::optional<RegistryValue> value;
    bool read;
    QString text;
};

class GetKeyValueTest : public SysInfoTest, public ::testing::WithParamInterface<KeyValueCase> {};

TEST_P(GetKeyValueTest, ReadsTextUpToItsFirstNulWithinTheBuffer)
{
    const KeyValueCase& c = GetParam();
    if (c.value)
        store(kToolKey, u"PATH"_s, *c.value);
    const KeyValue result = GetKeyValue(HKEY_LOCAL_MACHINE, kToolKey, u"PATH"_s);
    EXPECT_EQ(result.read, c.read);
    EXPECT_EQ(result.text, c.text);
}

// Takes the bytes as they are, so a case decides itself where NULs stand and whether there is one
// at the end.
RegistryValue stringData(const QByteArray& data)
{
    return {RegistryType::String, data};
}

// The explicit length 6 keeps the bytes after the first NUL, where QByteArray would otherwise
// stop; reading still yields only /a. The limit is 1024 bytes with the NUL: 1023 letters and a NUL
// are read whole, 1025 bytes are refused.
INSTANTIATE_TEST_SUITE_P(
    Values, GetKeyValueTest,
    ::testing::Values(
        KeyValueCase{"Missing", std::nullopt, false, QString()},
        KeyValueCase{"Text", RegistryValue::string(u"/usr/bin/tool"_s), true, u"/usr/bin/tool"_s},
        KeyValueCase{"CutAtNul", stringData(QByteArray("/a\0/b\0", 6)), true, u"/a"_s},
        KeyValueCase{"Empty", stringData(QByteArray(1, '\0')), true, QString()},
        KeyValueCase{"FillsTheBuffer", stringData(QByteArray(1023, 'y') + '\0'), true,
                     QString(1023, u'y')},
        KeyValueCase{"MoreThanTheBuffer", stringData(QByteArray(1025, 'y')), false, QString()},
        KeyValueCase{"NotText", RegistryValue::dword(5), true, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
