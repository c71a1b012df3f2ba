/*
 * Answers the main window's grid queries from `files` alone: row 0 is the header, so grid row r
 * stands for files[r - 1].
 */
#include "AllSelectedGrid.h"

namespace kalvento::bench {

int AllSelectedGrid::fileGridRows() const
{
    return static_cast<int>(files.size()) + 1;
}

QVector<int> AllSelectedGrid::selectedFileRows() const
{
    QVector<int> rows;
    for (int i = 1; i <= files.size(); ++i)
        rows << i;
    return rows;
}

QString AllSelectedGrid::fileGridText(int row, int column) const
{
    // value() gives an empty text past the last file.
    return column == 1 && row >= 1 ? files.value(row - 1) : QString();
}

} // namespace kalvento::bench
