/*
 * Checks reading and writing single values in an INI file, with the settings section and its
 * twelve keys as the example. Most tests write through WriteIniString and then compare the whole
 * file byte for byte, so that order, spelling, line ends and encoding are covered along with the
 * values. GetIniString gives an empty text for whatever it cannot find, while WriteIniString tells
 * failure by returning false.
 */
#include "engine/settings/IniFile.h"

#include "platform/fileio/AtomicFile.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kalvento;

namespace {

// Takes bytes rather than text, so the line ends in the file are exactly those the test spells
// out.
QString fileWith(const QByteArray& bytes)
{
    const QString path = test::makeTempFolder() + QStringLiteral("/Vendrak.ini");
    test::writeFile(path, bytes);
    return path;
}

TEST(IniFile, EmptyAndAbsentKeysBothReadEmpty)
{
    const QString path = test::makeTempFolder() + QStringLiteral("/Vendrak.ini");
    EXPECT_EQ(GetIniString(SettingsSection, SettingsKey::Texts, path), QString()) << "no file";
    // The first write makes the file and its section. An empty value is stored as "NewColor=",
    // which reads the same as a key or section that is not there.
    ASSERT_TRUE(WriteIniString(SettingsSection, SettingsKey::NewColor, QString(), path));
    EXPECT_EQ(test::readFile(path), "[Settings]\nNewColor=\n");
    EXPECT_EQ(GetIniString(SettingsSection, SettingsKey::NewColor, path), QString());
    EXPECT_EQ(GetIniString(SettingsSection, SettingsKey::Texts, path), QString());
    EXPECT_EQ(GetIniString(QStringLiteral("Other"), SettingsKey::NewColor, path), QString());
}

// Values come through a buffer of 2047 characters: 2046 fit, longer ones are cut.
TEST(IniFile, LongValuesAreCutTo2046Characters)
{
    // The lengths sit on both sides of the limit: 2046 comes back whole, 2047 loses its last
    // character and 10000 keeps its first 2046.
    for (const qsizetype length : {1, 2045, 2046, 2047, 2048, 10000}) {
        QString value;
        // Letters run from a to z and start over at every 26th, so text taken from the wrong place
        // shows up, which a run of one letter would hide.
        for (qsizetype i = 0; i < length; ++i)
            value += QChar(char16_t(u'a' + i % 26));
        const QString path = test::makeTempFolder() + QStringLiteral("/s.ini");
        ASSERT_TRUE(WriteIniString(SettingsSection, SettingsKey::TagFilter, value, path));
        EXPECT_EQ(GetIniString(SettingsSection, SettingsKey::TagFilter, path),
                  value.left(std::min<qsizetype>(length, 2046)))
            << length;
    }
}

// The settings dialog writes the twelve keys in order: a new file lists them
// in that order.
TEST(IniFile, NewFileGetsTheKeysInOrder)
{
    const QString path = test::makeTempFolder() + QStringLiteral("/Vendrak.ini");
    QByteArray expected = "[Settings]\n";
    int n = 0;
    for (const QLatin1String key : AllSettingsKeys) {
        // Each key gets its own number, from 1 up, so two swapped keys or values cannot pass
        // unnoticed.
        const QString value = QString::number(++n);
        ASSERT_TRUE(WriteIniString(SettingsSection, key, value, path));
        expected += QByteArray(key.data(), key.size()) + '=' + value.toUtf8() + '\n';
    }
    EXPECT_EQ(test::readFile(path), expected);
    // Restarted so that the second loop expects the same numbers that the first one wrote.
    n = 0;
    for (const QLatin1String key : AllSettingsKeys)
        EXPECT_EQ(GetIniString(SettingsSection, key, path), QString::number(++n));
}

// Saving all twelve keys into a hand-kept file leaves its other sections,
// other keys of [Settings], comments and line ends as they were.
TEST(IniFile, SavingLeavesEverythingElseUntouched)
{
    const QString path = fileWith("; Kalvento\r\n"
                                  "[Other]\r\n"
                                  "Texts=keep\r\n"
                                  "\r\n"
                                  "[Settings]\r\n"
                                  "Custom = mine \r\n"
                                  "texts=0\r\n"
                                  "NewColor=\r\n"
                                  "\r\n"
                                  "[Tail]\r\n"
                                  "BlockNameFilter=tail");
    // Two keys exist already and are changed where they stand: "texts" is found in spite of its
    // case and keeps its spelling, and "NewColor" is filled in. The other ten are added in writing
    // order after the section's last entry, before the blank line, and take the file's CRLF. The
    // keys of the same name in [Other] and [Tail] keep their values, and the last line stays
    // without a line end.
    for (const QLatin1String key : AllSettingsKeys)
        ASSERT_TRUE(WriteIniString(SettingsSection, key, QStringLiteral("v"), path));
    EXPECT_EQ(test::readFile(path), "; Kalvento\r\n"
                                    "[Other]\r\n"
                                    "Texts=keep\r\n"
                                    "\r\n"
                                    "[Settings]\r\n"
                                    "Custom = mine \r\n"
                                    "texts=v\r\n"
                                    "NewColor=v\r\n"
                                    "BlockNameFilter=v\r\n"
                                    "StringPrefix=v\r\n"
                                    "TagFilter=v\r\n"
                                    "PageBlock=v\r\n"
                                    "PageTag=v\r\n"
                                    "MinLengthExport=v\r\n"
                                    "SingleTranslation=v\r\n"
                                    "Exact=v\r\n"
                                    "IgnoreNumeric=v\r\n"
                                    "BracketExport=v\r\n"
                                    "\r\n"
                                    "[Tail]\r\n"
                                    "BlockNameFilter=tail");
}

// A file brought over from Windows in Windows-1252: the dialog reads every
// value and saves them unchanged; the file stays Windows-1252 and its
// existing lines keep their bytes.
TEST(IniFile, Windows1252FileSavedUnchanged)
{
    const QString original = test::dataPath(QStringLiteral("profile/windows1252.ini"));
    const QString path = test::makeTempFolder() + QStringLiteral("/Vendrak.ini");
    // Works on a copy, because the original is needed unchanged for the comparison at the end.
    ASSERT_TRUE(QFile::copy(original, path));
    // The curly quotes are single bytes in Windows-1252 that are not valid UTF-8, so this fails if
    // the file is read in the wrong encoding.
    EXPECT_EQ(GetIniString(SettingsSection, SettingsKey::PageTag, path), QStringLiteral("“BLAD”"));
    // All values are read before the first one is written, so no read sees a file that the saving
    // has already changed.
    QStringList values;
    for (const QLatin1String key : AllSettingsKeys)
        values << GetIniString(SettingsSection, key, path);
    for (qsizetype i = 0; i < values.size(); ++i)
        ASSERT_TRUE(WriteIniString(SettingsSection, AllSettingsKeys[i], values[i], path));
    // Nine of the twelve keys are not in the original. They read as empty and are saved as empty
    // entries at the end, with CRLF; the bytes before them must be identical.
    EXPECT_EQ(test::readFile(path), test::readFile(original) +
                                        "BlockNameFilter=\r\nStringPrefix=\r\nPageBlock=\r\n"
                                        "MinLengthExport=\r\nNewColor=\r\nSingleTranslation=\r\n"
                                        "Exact=\r\nIgnoreNumeric=\r\nBracketExport=\r\n");
}

TEST(IniFile, FailedWriteReturnsFalseAndKeepsTheFile)
{
    const QByteArray original = "[Settings]\nTexts=1\n";
    const QString path = fileWith(original);
    // Makes the write fail at its commit step, the last point at which the old file must still be
    // whole.
    fileio::setWriteFaultHook(
        [](fileio::WriteStep step, const QString&) { return step == fileio::WriteStep::Commit; });
    EXPECT_FALSE(WriteIniString(SettingsSection, SettingsKey::Texts, QStringLiteral("0"), path));
    // The hook would also act on later writes, so it is removed before the next check, which has
    // to fail for its own reason.
    fileio::setWriteFaultHook({});
    EXPECT_EQ(test::readFile(path), original);
    // A missing folder is not created; the write fails instead.
    EXPECT_FALSE(WriteIniString(SettingsSection, SettingsKey::Texts, QStringLiteral("0"),
                                test::makeTempFolder() + QStringLiteral("/missing/Vendrak.ini")));
}

} // namespace
