/*
 * Makes a fixed word list in six languages, writes it as a workbook through the spreadsheet object
 * model and finds a Python that can handle such files. The texts are built once and shared, so
 * repeated writes spend no time on making them.
 */
#include "WordListFile.h"

#include "platform/sheet/SheetAutomation.h"

#include <QProcess>

namespace kalvento::bench {

namespace {

QString term(int row, int language)
{
    static const QString stems[WordListLanguages] = {
        QStringLiteral("rör"),   QStringLiteral("pipe"), QStringLiteral("σωλήνας"),
        QStringLiteral("труба"), QStringLiteral("管道"), QStringLiteral("Rohr"),
    };
    if (row == 0)
        return QStringLiteral("Språk %1").arg(language + 1);
    // The row number keeps the texts of a column distinct: row 5, language 1 gives "pipe 5".
    return stems[language] + QLatin1Char(' ') + QString::number(row);
}

} // namespace

const std::vector<QString>& wordListTerms()
{
    static const std::vector<QString> all = [] {
        std::vector<QString> texts;
        for (int r = 0; r < WordListRows; ++r)
            for (int c = 0; c < WordListLanguages; ++c)
                texts.push_back(term(r, c));
        return texts;
    }();
    return all;
}

void writeWordList(const QString& path)
{
    const auto& texts = wordListTerms();
    auto app = sheet::createApplication();
    auto book = app->workbooks()->add();
    auto ws = book->worksheet(1);
    // Cells count from 1 and the texts from 0: r = 1, c = 2 fills row 2, column 3 from texts[1 * 6
    // + 2], that is texts[8].
    for (int r = 0; r < WordListRows; ++r)
        for (int c = 0; c < WordListLanguages; ++c)
            ws->setCellText(r + 1, c + 1, texts[static_cast<size_t>(r * WordListLanguages + c)]);
    // The number format applies to the selection, so the cells are selected first.
    ws->selectAllCells();
    app->setSelectionNumberFormat(QStringLiteral("@"));
    ws->autoFitAllColumns();
    book->saveAs(path);
    app->quit();
}

QString pythonWithXlrdAndXlwt()
{
    for (const QString& candidate :
         {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess probe;
        probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import xlrd, xlwt")});
        // Importing both modules is the test: an interpreter that does not start or lacks one of
        // them fails here, and the next candidate is tried.
        if (probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return candidate;
    }
    return {};
}

} // namespace kalvento::bench
