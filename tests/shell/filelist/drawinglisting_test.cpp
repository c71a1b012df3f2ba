// What the drawing list shows of a folder: which entries are drawings and how
// their date, type and size read in the user's regional format.
#include "TestEnvironment.h"

#include "engine/files/FileTypeName.h"
#include "shell/filelist/DrawingListing.h"

#include <QDir>
#include <QFile>

#include "PrintQString.h"

#include <gtest/gtest.h>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

QString makeFile(const QString& folder, const QString& name, qint64 bytes,
                 const QDateTime& changed = QDateTime())
{
    const QString path = folder + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.resize(bytes);
    if (changed.isValid()) {
        EXPECT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    }
    return path;
}

QStringList names(const QVector<DrawingRow>& rows)
{
    QStringList result;
    for (const DrawingRow& row : rows)
        result << row.name;
    return result;
}

const QLocale Swedish(QLocale::Swedish, QLocale::Sweden);
const QLocale American(QLocale::English, QLocale::UnitedStates);

// DWG and DXF files in any case are drawings; a text file is not, and a
// folder whose name looks like a drawing is left out without stopping the
// rest.
TEST(DrawingListing, ListsDwgAndDxfFilesInAnyCaseAndNothingElse)
{
    const QString folder = test::makeTempFolder(u"listing"_s);
    makeFile(folder, u"Plan A.DWG"_s, 10);
    makeFile(folder, u"notes.txt"_s, 10);
    makeFile(folder, u"sektion.dxf"_s, 10);
    makeFile(folder, u"Fasad.Dxf"_s, 10);
    makeFile(folder, u"ritning.dwg.bak"_s, 10);
    QDir(folder).mkdir(u"arkiv.dwg"_s);
    makeFile(folder, u"b.dwg"_s, 10);

    const QStringList listed = names(listDrawings(folder, Swedish));
    EXPECT_EQ(listed.size(), 4);
    // Drawings named .dwg come first, then those named .dxf.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.begin() + 2),
              (QSet<QString>{u"Plan A.DWG"_s, u"b.dwg"_s}));
    EXPECT_EQ(QSet<QString>(listed.begin() + 2, listed.end()),
              (QSet<QString>{u"sektion.dxf"_s, u"Fasad.Dxf"_s}));
}

TEST(DrawingListing, AnEmptyOrMissingFolderListsNothing)
{
    EXPECT_TRUE(listDrawings(test::makeTempFolder(u"empty"_s), Swedish).isEmpty());
    EXPECT_TRUE(listDrawings(test::testRoot() + u"/saknas"_s, Swedish).isEmpty());
}

struct SizeCase {
    qint64 bytes;
    QLocale locale;
    QString text;
};

TEST(DrawingListing, SizesAreWholeKilobytesWithTheThousandsSeparator)
{
    const QList<SizeCase> cases{
        {0, Swedish, u"0 kb"_s},
        {511, Swedish, u"0 kb"_s},
        {512, Swedish, u"1 kb"_s},
        {1600, Swedish, u"2 kb"_s},
        {2621440, Swedish, u"2\u00A0560 kb"_s},
        {2621440, American, u"2,560 kb"_s},
        {1073741824, Swedish, u"1\u00A0048\u00A0576 kb"_s},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(drawingSizeText(c.bytes, c.locale), c.text) << c.bytes;
}

struct DateCase {
    QDateTime changed;
    QLocale locale;
    QString text;
};

// The date and the time with seconds, cut to 16 characters; a change at
// exactly midnight shows the date alone.
TEST(DrawingListing, DatesReadInTheUsersShortFormatCutTo16Characters)
{
    const QList<DateCase> cases{
        {QDateTime(QDate(2024, 3, 1), QTime(13, 45, 12)), Swedish, u"2024-03-01 13:45"_s},
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0)), Swedish, u"2024-03-01"_s},
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0, 1)), Swedish, u"2024-03-01 00:00"_s},
        {QDateTime(QDate(2024, 12, 24), QTime(9, 5, 0)), American, u"12/24/24 9:05:00"_s},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(drawingDateText(c.changed, c.locale), c.text) << c.text.toStdString();
}

TEST(DrawingListing, ARowHoldsTheFilesDateTypeAndSize)
{
    const QString folder = test::makeTempFolder(u"row"_s);
    const QDateTime midnight(QDate(2023, 11, 5), QTime(0, 0));
    makeFile(folder, u"Plan.DWG"_s, 2621440, midnight);
    const QVector<DrawingRow> rows = listDrawings(folder, Swedish);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].name, u"Plan.DWG"_s);
    EXPECT_EQ(rows[0].date, u"2023-11-05"_s);
    EXPECT_EQ(rows[0].type, GetFileTypeName(u"dwg"_s));
    EXPECT_EQ(rows[0].size, u"2\u00A0560 kb"_s);
}

} // namespace
