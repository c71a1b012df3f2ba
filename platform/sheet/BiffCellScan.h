#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace kalvento::sheet {

// The cells of the first worksheet whose value the general reader does not
// give: booleans and errors (BOOLERR) and the cached results of formulas
// (FORMULA, with its STRING record for text results), as the texts a
// spreadsheet shows ("TRUE", "#DIV/0!", "12"). Reads BIFF5 and BIFF8 streams;
// anything else, or a damaged stream, gives what was found before the damage.
struct ScannedCell {
    int row;    // from 0
    int column; // from 0
    QString text;
};

std::vector<ScannedCell> scanValueCells(const QByteArray& workbookStream);

} // namespace kalvento::sheet
