// Reading a 30,000-row, 6-language word list and writing a 30,000-row
// workbook through the spreadsheet object model, as the translation and the
// export steps do, compared in the same run with python3-xlrd reading and
// python3-xlwt writing the same workbook. Each side of ours must be at least
// ten times faster; the run ends with a non-zero status when one is not.
#include "bench/support/WordListFile.h"
#include "platform/sheet/SheetAutomation.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <freexl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

using namespace kalvento;

namespace {

constexpr int Rows = bench::WordListRows;
constexpr int Languages = bench::WordListLanguages;
constexpr double RequiredRatio = 10.0;

QString g_wordList;
QString g_output;
double g_bestRead = std::numeric_limits<double>::max();
double g_firstRead = 0;
double g_bestWrite = std::numeric_limits<double>::max();

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReadWordList(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto app = sheet::createApplication();
        auto book = app->workbooks()->open(g_wordList, true);
        auto ws = book->worksheet(1);
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= Languages; ++c)
                benchmark::DoNotOptimize(ws->cellText(r, c));
        book->close();
        app->quit();
        const double seconds = secondsSince(start);
        if (g_firstRead == 0)
            g_firstRead = seconds;
        g_bestRead = std::min(g_bestRead, seconds);
    }
    state.SetItemsProcessed(state.iterations() * Rows * Languages);
}
BENCHMARK(BM_ReadWordList)->Unit(benchmark::kMillisecond);

// FreeXL opening the word list and visiting every cell, without turning a
// cell into text: what the reading above would cost at the least through it.
void BM_FreeXlOpenAndVisit(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(g_wordList);
    for (auto _ : state) {
        const void* handle = nullptr;
        if (freexl_open(path.constData(), &handle) == FREEXL_OK &&
            freexl_select_active_worksheet(handle, 0) == FREEXL_OK) {
            unsigned int rows = 0;
            unsigned short columns = 0;
            freexl_worksheet_dimensions(handle, &rows, &columns);
            FreeXL_CellValue value;
            for (unsigned r = 0; r < rows; ++r)
                for (unsigned short c = 0; c < columns; ++c)
                    benchmark::DoNotOptimize(freexl_get_cell_value(handle, r, c, &value));
        }
        freexl_close(handle);
    }
}
BENCHMARK(BM_FreeXlOpenAndVisit)->Unit(benchmark::kMillisecond);

void BM_WriteWorkbook(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench::writeWordList(g_output);
        g_bestWrite = std::min(g_bestWrite, secondsSince(start));
    }
    state.SetItemsProcessed(state.iterations() * Rows * Languages);
}
BENCHMARK(BM_WriteWorkbook)->Unit(benchmark::kMillisecond);

// Times xlrd reading every cell of the word list and xlwt writing the same
// cells (text format) to a new file; prints the best of `repeats` runs each.
const char* const PythonSide = R"(
import sys, time, xlrd, xlwt
path, out, repeats = sys.argv[1], sys.argv[2], int(sys.argv[3])
best_read = best_write = float("inf")
for _ in range(repeats):
    start = time.perf_counter()
    sheet = xlrd.open_workbook(path).sheet_by_index(0)
    cells = [[sheet.cell_value(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]
    best_read = min(best_read, time.perf_counter() - start)
for _ in range(repeats):
    start = time.perf_counter()
    book = xlwt.Workbook(encoding="utf-8")
    ws = book.add_sheet("Sheet1")
    text = xlwt.easyxf(num_format_str="@")
    for r, row in enumerate(cells):
        for c, value in enumerate(row):
            if value != "":
                ws.write(r, c, value, text)
    book.save(out)
    best_write = min(best_write, time.perf_counter() - start)
print(best_read, best_write)
)";

bool timePython(const QString& folder, double* read, double* write)
{
    const QString python = bench::pythonWithXlrdAndXlwt();
    if (python.isEmpty())
        return false;
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromUtf8(PythonSide), g_wordList,
                           folder + QStringLiteral("/python.xls"), QStringLiteral("3")});
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", process.readAllStandardError().constData());
        return false;
    }
    const QStringList times =
        QString::fromUtf8(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (times.size() != 2)
        return false;
    *read = times[0].toDouble();
    *write = times[1].toDouble();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    g_wordList = folder.filePath(QStringLiteral("wordlist.xls"));
    g_output = folder.filePath(QStringLiteral("written.xls"));
    bench::writeWordList(g_wordList);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    double pythonRead = 0, pythonWrite = 0;
    if (!timePython(folder.path(), &pythonRead, &pythonWrite)) {
        std::printf("python3 with xlrd and xlwt is not available: no comparison\n");
        return 0;
    }
    bool ok = true;
    const auto report = [&ok](const char* what, double ours, double theirs) {
        if (ours == std::numeric_limits<double>::max())
            return; // filtered out
        const double ratio = theirs / ours;
        std::printf("%-34s ours %8.1f ms, python %8.1f ms: %5.1f times faster (%s)\n", what,
                    ours * 1000, theirs * 1000, ratio, ratio >= RequiredRatio ? "ok" : "TOO SLOW");
        ok = ok && ratio >= RequiredRatio;
    };
    report("read 30,000 x 6 word list (xlrd)", g_bestRead, pythonRead);
    if (g_firstRead > 0)
        std::printf("%-34s ours %8.1f ms (the first in this process)\n", "", g_firstRead * 1000);
    report("write 30,000 x 6 workbook (xlwt)", g_bestWrite, pythonWrite);
    return ok ? 0 : 1;
}
