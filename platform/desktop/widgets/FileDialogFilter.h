#pragma once

#include <QString>
#include <QStringList>

namespace kalvento::desktop {

// The program writes file-dialog filters as "description|pattern|..." with
// patterns separated by ";" ("*.xls;*.xlt"). Qt wants one name filter per
// entry with its patterns in the last parentheses, separated by blanks.
// Each description is kept as written and followed by " (patterns)", which
// the dialog hides, so the user sees the description the program gave. "*.*"
// (every file, dotted or not) becomes "*". A description without a pattern
// at the end is left out.
QStringList qtNameFilters(const QString& filter);

} // namespace kalvento::desktop
