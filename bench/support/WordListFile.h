#pragma once

#include <QString>

#include <vector>

namespace kalvento::bench {

// The word list the sheet benchmarks read and write: a heading row and
// 30,000 rows of six languages, each cell a distinct text.
inline constexpr int WordListRows = 30000;
inline constexpr int WordListLanguages = 6;

// Every cell's text, row by row; made once, before any timing starts.
const std::vector<QString>& wordListTerms();

// Writes the word list through the spreadsheet object model, as the export
// step does: every cell set, the text format, columns fitted, saved.
void writeWordList(const QString& path);

// The python3 that has xlrd and xlwt (the system's one first), or nothing.
QString pythonWithXlrdAndXlwt();

} // namespace kalvento::bench
