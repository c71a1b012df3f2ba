#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVector>

namespace kalvento {

// One row of the drawing list, as it is shown.
struct DrawingRow {
    QString name; // the file name with its extension
    QString date; // last change, in the user's short date and time format, cut to 16 characters
    QString type; // the file-type description of its extension
    QString size; // kilobytes, "#,###,##0 kb" with the user's thousands separator
    QDateTime changed; // for sorting
    qint64 bytes = 0;  // for sorting
};

// The drawings of `folder`: the files whose names end in ".dwg" or ".dxf",
// without regard to case (the drawing host opens DXF whatever the name says),
// each group in the order of the file search, DWG first. An entry whose date
// or size cannot be read, a folder among them, is left out. An unreadable or
// missing folder gives no rows.
QVector<DrawingRow> listDrawings(const QString& folder, const QLocale& locale = QLocale());

// The texts of one row's date and size cells.
QString drawingDateText(const QDateTime& changed, const QLocale& locale);
QString drawingSizeText(qint64 bytes, const QLocale& locale);

} // namespace kalvento
