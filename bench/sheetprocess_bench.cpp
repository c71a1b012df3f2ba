// Reading the 30,000 x 6 word list once, as a user meets it: every run is a
// fresh process that opens the workbook through the spreadsheet object model
// and reads every cell's value once, against a fresh python3 that reads the
// same file with xlrd (open_workbook and every cell's value), in the same
// iteration. Both sides time themselves from just before opening to after
// the last cell, so process and interpreter start-up are left out. Reported:
// the median, the first (coldest) and the best run of each side and their
// ratios; ours must be at least ten times faster at the median, or the run
// ends with a non-zero status.
//
// Run with "--read <file>", the program is that reading process and prints
// its time in seconds.
#include "bench/support/Median.h"
#include "bench/support/WordListFile.h"
#include "platform/sheet/SheetAutomation.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

using namespace kalvento;

namespace {

constexpr double RequiredRatio = 10.0;

// xlrd's side of one run, timed inside the interpreter after the import.
const char* const XlrdRead = R"(
import sys, time, xlrd
start = time.perf_counter()
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
cells = [[sheet.cell_value(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]
print(time.perf_counter() - start)
)";

QString g_wordList;
QString g_python;

struct Runs {
    std::vector<double> seconds;

    double first() const { return seconds.front(); }
    double best() const { return *std::min_element(seconds.begin(), seconds.end()); }
    double median() const { return kalvento::bench::median(seconds); }
};
Runs g_ours;
Runs g_xlrd;

double loadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    double load = 0;
    loadavg >> load;
    return load;
}

// The seconds a child process printed, or nothing when it failed.
std::optional<double> timeChild(const QString& program, const QStringList& arguments)
{
    QProcess child;
    child.start(program, arguments);
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", child.readAllStandardError().constData());
        return std::nullopt;
    }
    bool ok = false;
    const double seconds = QString::fromUtf8(child.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? std::optional(seconds) : std::nullopt;
}

void BM_ReadWordListProcess(benchmark::State& state)
{
    const QString self = QCoreApplication::applicationFilePath();
    for (auto _ : state) {
        const auto ours = timeChild(self, {QStringLiteral("--read"), g_wordList});
        const auto xlrd =
            timeChild(g_python, {QStringLiteral("-c"), QString::fromUtf8(XlrdRead), g_wordList});
        if (!ours || !xlrd) {
            state.SkipWithError("a reading process failed");
            return;
        }
        g_ours.seconds.push_back(*ours);
        g_xlrd.seconds.push_back(*xlrd);
    }
    state.counters["ours_median_ms"] = g_ours.median() * 1000;
    state.counters["ours_first_ms"] = g_ours.first() * 1000;
    state.counters["ours_best_ms"] = g_ours.best() * 1000;
    state.counters["xlrd_median_ms"] = g_xlrd.median() * 1000;
    state.counters["vs_xlrd"] = g_xlrd.median() / g_ours.median();
    state.counters["load_average"] = loadAverage();
}
BENCHMARK(BM_ReadWordListProcess)->Iterations(9)->Unit(benchmark::kMillisecond);

// The reading process: opens the word list, reads every cell once.
int readOnce(const QString& path)
{
    const auto start = std::chrono::steady_clock::now();
    auto app = sheet::createApplication();
    auto book = app->workbooks()->open(path, true);
    auto ws = book->worksheet(1);
    qsizetype characters = 0;
    for (int r = 1; r <= bench::WordListRows; ++r)
        for (int c = 1; c <= bench::WordListLanguages; ++c)
            characters += ws->cellText(r, c).size();
    const auto end = std::chrono::steady_clock::now();
    book->close();
    app->quit();
    std::printf("%.9f\n", std::chrono::duration<double>(end - start).count());
    return characters > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0)
        return readOnce(QString::fromLocal8Bit(argv[2]));

    g_python = bench::pythonWithXlrdAndXlwt();
    if (g_python.isEmpty()) {
        std::printf("python3 with xlrd is not available: no comparison\n");
        return 0;
    }
    QTemporaryDir folder;
    g_wordList = folder.filePath(QStringLiteral("wordlist.xls"));
    bench::writeWordList(g_wordList);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_ours.seconds.empty())
        return 0; // filtered out

    const auto line = [](const char* what, double ours, double theirs) {
        std::printf("%-7s ours %7.1f ms, xlrd %7.1f ms: %5.1f times faster\n", what, ours * 1000,
                    theirs * 1000, theirs / ours);
    };
    line("first", g_ours.first(), g_xlrd.first());
    line("best", g_ours.best(), g_xlrd.best());
    line("median", g_ours.median(), g_xlrd.median());
    const bool ok = g_xlrd.median() / g_ours.median() >= RequiredRatio;
    std::printf("cold read of the 30,000 x 6 word list, one per process: %s (load average %.2f)\n",
                ok ? "ok" : "TOO SLOW", loadAverage());
    return ok ? 0 : 1;
}
