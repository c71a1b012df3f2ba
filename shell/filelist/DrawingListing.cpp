/*
 * Builds the display rows of the drawing list from a folder on disk. listDrawings runs one search
 * per pattern and passes each name found to rowOf, which reads the file's details and either fills
 * a row or drops the entry. The texts come from drawingDateText and drawingSizeText, while the raw
 * time and byte count stay in the row for sorting. No state is kept between calls.
 */
#include "shell/filelist/DrawingListing.h"

#include "engine/files/AppPaths.h"
#include "engine/files/FileSearch.h"
#include "engine/files/FileTypeName.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// The user's time format with seconds: the long format without its time zone.
QString timeFormatWithSeconds(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Removes a standalone run of "t" with the spaces before it, so "HH:mm:ss t" becomes
    // "HH:mm:ss".
    format.remove(QRegularExpression(u"\\s*\\bt+\\b"_s));
    return format.trimmed();
}

std::optional<DrawingRow> rowOf(const QString& folder, const QString& name, const QLocale& locale)
{
    const QFileInfo file(joinPath(folder, name));
    if (!file.isFile())
        return std::nullopt;
    const QDateTime changed = file.lastModified();
    if (!changed.isValid())
        return std::nullopt;
    DrawingRow row;
    row.name = name;
    row.changed = changed;
    row.bytes = file.size();
    row.date = drawingDateText(changed, locale);
    row.type = GetFileTypeName(name.right(3).toLower());
    row.size = drawingSizeText(row.bytes, locale);
    return row;
}

} // namespace

QString drawingDateText(const QDateTime& changed, const QLocale& locale)
{
    // A time of exactly midnight is not written, as a date-and-time text leaves
    // it out. File times count whole seconds here.
    const QTime time = changed.time();
    QString text = locale.toString(changed.date(), QLocale::ShortFormat);
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
        text += u' ' + locale.toString(changed.time(), timeFormatWithSeconds(locale));
    // "31.12.2024 14:05:09" has 19 characters and is cut to "31.12.2024 14:05".
    return text.left(16);
}

QString drawingSizeText(qint64 bytes, const QLocale& locale)
{
    // Halves round away from zero: 1536 bytes are 1.5 and give 2, while 500 bytes give 0.
    const qint64 kilobytes = std::llround(static_cast<double>(bytes) / 1024.0);
    QLocale grouped = locale;
    // Clearing the option makes the separators appear even where the passed locale leaves them
    // out.
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(kilobytes) + u" kb"_s;
}

QVector<DrawingRow> listDrawings(const QString& folder, const QLocale& locale)
{
    QVector<DrawingRow> rows;
    for (const QString& pattern : {u"*.dwg"_s, u"*.dxf"_s}) {
        const QStringList names = FindFiles(joinPath(folder, pattern));
        // value(0) yields an empty string for an empty list too, so no index can run out of range.
        if (names.value(0).isEmpty())
            continue;
        for (const QString& name : names) {
            if (std::optional<DrawingRow> row = rowOf(folder, name, locale))
                rows.append(*row);
        }
    }
    return rows;
}

} // namespace kalvento
