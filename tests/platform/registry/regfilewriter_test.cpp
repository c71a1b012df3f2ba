// A .reg file written by the program reads back, through the registry
// editor's import, as the changes it was written from.
#include "platform/registry/RegFileImport.h"
#include "platform/registry/RegFileParser.h"
#include "platform/registry/RegFileWriter.h"
#include "platform/registry/SqliteRegistryHive.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kalvento;
using namespace kalvento::registry;
using namespace Qt::StringLiterals;

namespace {

// Shortens the list of edits below, where most entries set a value.
RegistryEdit set(const QString& key, const QString& name, const RegistryValue& value)
{
    return {RegistryEdit::Kind::SetValue, key, name, value};
}

// The factor 37 is odd, so the low byte takes all 256 values before it repeats: 300 bytes contain
// each value at least once.
QByteArray binaryOf(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>(i * 37));
    return bytes;
}

TEST(RegFileWriter, EveryKindOfValueReadsBackAsWritten)
{
    const QString key = u"Software\\VORX\\Kalvento\\Layout"_s;
    // Covers what could be lost on the way through text: empty data, quotes and backslashes in
    // names and values, the unnamed default value, non-ASCII letters and a DWORD of only two
    // bytes. The `_ba` literals keep the NULs inside them.
    const QList<RegistryEdit> edits{
        set(key, u"State"_s, RegistryValue::binary(binaryOf(300))),
        set(key, u"Tom"_s, RegistryValue::binary(QByteArray())),
        set(key, u"Namn med \"citat\" och \\"_s, RegistryValue::string(u"Värde \"x\" \\ y"_s)),
        set(key, QString(), RegistryValue::string(u"standard"_s)),
        set(key, u"Utökad"_s, {RegistryType::ExpandString, "%TEMP%\\å\0"_ba}),
        set(key, u"Flera"_s, {RegistryType::MultiString, "a\0bö\0\0"_ba}),
        set(key, u"Tal"_s, RegistryValue::dword(0xDEADBEEF)),
        set(key, u"Kort"_s, {RegistryType::Dword, "\x01\x02"_ba}),
        set(u"Software\\VORX\\Kalvento\\Layout-Summary"_s, u"Bars"_s, RegistryValue::dword(3)),
        {RegistryEdit::Kind::DeleteValue, key, u"Gammal"_s, {}},
        {RegistryEdit::Kind::DeleteKeyTree, u"Software\\VORX\\Gammalt"_s, {}, {}},
    };
    const RegParseResult parsed = parseRegText(regFileText(edits));
    ASSERT_TRUE(parsed.ok) << parsed.line << ' ' << parsed.message.toStdString();

    // The parser also reports a `CreateKey` edit for keys named in the file. These are not in the
    // original list and are left out before comparing.
    QList<RegistryEdit> values;
    for (const RegistryEdit& edit : parsed.edits) {
        if (edit.kind != RegistryEdit::Kind::CreateKey)
            values.append(edit);
    }
    // Must stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(values.size(), edits.size());
    for (qsizetype i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(edits[i].valueName.toStdString());
        EXPECT_EQ(values[i].kind, edits[i].kind);
        EXPECT_EQ(values[i].keyPath, edits[i].keyPath);
        EXPECT_EQ(values[i].valueName, edits[i].valueName);
        // Compares type and data, so the two-byte DWORD must come back as a DWORD with two bytes,
        // not padded to four.
        EXPECT_EQ(values[i].value, edits[i].value);
    }
}

TEST(RegFileWriter, TheFileIsAVersion5FileTheImportReads)
{
    const QString text = regFileText({set(u"Software\\VORX\\Kalvento\\Layout"_s, u"State"_s,
                                          RegistryValue::binary(binaryOf(100)))});
    EXPECT_TRUE(text.startsWith(u"Windows Registry Editor Version 5.00\r\n"_s));
    // A hundred bytes need about 300 characters as comma-separated hex, so the value has to be
    // wrapped.
    for (const QString& line : text.split(u"\r\n"_s))
        EXPECT_LE(line.size(), 80) << "long hex lists go on over several lines";

    const QString folder = test::makeTempFolder(u"regwriter"_s);
    const QString path = folder + u"/Init.reg"_s;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = encodeRegFile(text);
    // The byte order mark of UTF-16 little-endian, the encoding of version 5 files.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    file.write(bytes);
    // Flushes the bytes; the import opens the file by its path and could otherwise find it
    // incomplete.
    file.close();

    SqliteRegistryHive hive(folder + u"/registry.sqlite"_s, SqliteRegistryHive::Mode::ReadWrite);
    ASSERT_TRUE(importRegFile(path, hive).ok);
    // Goes through the real file and store, so it also covers the encoding and the joining of
    // wrapped lines.
    EXPECT_EQ(hive.value(u"Software\\VORX\\Kalvento\\Layout"_s, u"State"_s),
              RegistryValue::binary(binaryOf(100)));
}

} // namespace
