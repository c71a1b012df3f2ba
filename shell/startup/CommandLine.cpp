/*
 * Turns the program's start arguments into a stored start folder. HandleCommandLine looks for the
 * option in the whole text first, then splits the text and hands each part that contains the
 * option to storeStartFolder. With several valid folders the last one stays stored.
 */
#include "shell/startup/CommandLine.h"

#include "engine/seams/MessageBox.h"
#include "engine/settings/AppSettings.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// Without the "/", because splitCommandLineOptions drops the one that begins an option.
const QString OptionName = u"startdir:"_s;

void storeStartFolder(const QString& part)
{
    QString folder = part;
    folder.remove(OptionName, Qt::CaseInsensitive);
    folder.remove(u'"');
    folder = folder.trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    SaveAppSetting(u"LastFolder"_s, folder.toLower());
    SaveAppSetting(u"LastPath"_s, QDir(folder).absolutePath(), u"Main"_s);
}

void showSyntax(const QString& programName)
{
    showMessageBox(u"SYNTAX:\r"_s + programName + u" /StartDir:\"Sökväg\""_s, desktop::Buttons::Ok,
                   desktop::Icon::Information, u"Fel i anrop"_s);
}

} // namespace

QString commandLineText(const QStringList& arguments)
{
    return arguments.join(u' ');
}

QStringList splitCommandLineOptions(const QString& text)
{
    QStringList parts;
    QString part;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"')
            quoted = !quoted;
        // For example, "/StartDir:C:/a /x" gives an empty part, "StartDir:C:/a " and "x": the
        // slash after "C:" follows no blank and stays in the path.
        const bool beginsOption = c == u'/' && !quoted && (i == 0 || text.at(i - 1) == u' ');
        if (beginsOption) {
            parts.append(part);
            part.clear();
            continue;
        }
        part.append(c);
    }
    parts.append(part);
    return parts;
}

// Blank text returns silently, so a start without arguments shows no syntax message.
void HandleCommandLine(const QString& commandLine, const QString& programName)
{
    const QString text = commandLine.trimmed();
    if (text.isEmpty())
        return;
    if (!text.contains(u'/' + OptionName, Qt::CaseInsensitive)) {
        showSyntax(programName);
        return;
    }
    for (const QString& part : splitCommandLineOptions(text)) {
        if (part.contains(OptionName, Qt::CaseInsensitive))
            storeStartFolder(part);
    }
}

} // namespace kalvento
