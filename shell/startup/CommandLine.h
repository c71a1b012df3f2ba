#pragma once

#include <QString>
#include <QStringList>

namespace kalvento {

// The command line as one text: the program's arguments joined by blanks.
QString commandLineText(const QStringList& arguments);

// The parts of a command line between the "/" that begin its options: a "/"
// at the start of the text or after a blank, outside double quotes. Folder
// paths are made of "/" as well, so no other "/" splits. The text before the
// first option is the first part.
QStringList splitCommandLineOptions(const QString& text);

// Takes the option /StartDir:<folder> (the option name in any case, the
// folder in double quotes or not). Each option whose folder exists, tested
// as typed, is stored: in lower case as the value LastFolder at the root of
// the settings store, and as typed (made absolute) as LastPath of section
// "Main", the folder the main window opens on. A folder that does not exist
// is passed over. Any other non-empty command line shows the syntax message,
// which names `programName`.
void HandleCommandLine(const QString& commandLine, const QString& programName);

} // namespace kalvento
