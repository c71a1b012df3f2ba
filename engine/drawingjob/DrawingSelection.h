#pragma once

#include <QString>

namespace kalvento {

// The drawings a job works on: the selected data rows of the main window's
// file grid (file name in column 1), joined to the folder of the listed
// drawings. A job takes the folder once when its drawing loop starts and reads
// the selection anew for every drawing.

// True when the grid has a data row and at least one selected row.
bool hasDrawingsToProcess();

// The number of selected data rows now.
int selectedDrawingCount();

// The path of the index-th selected row (from 0) as the grid lists it now,
// joined to `folder`; empty when the grid has no such selected row (the
// selection shrank meanwhile).
QString selectedDrawingPath(const QString& folder, int index);

// The part of a path after its last "/".
QString fileNameOfPath(const QString& path);

} // namespace kalvento
