// A drawing's open, rewrite of every text and save, as a user meets it: one
// fresh process per run, against `cp` of the same file followed by `sync` of
// the copy (and against a bare `cp`), each a whole process too, in the same
// iteration. Drawings of 5, 50 and 200 MB. Reported: the medians of the
// times, their ratios ("vs_cp_sync" to stay within 3 at 50 and 200 MB), the
// time per MB (growing linearly: about the same for every size), and the
// rewriting process's peak resident memory over the file size (to stay
// below 1.5).
//
// Run with "--rewrite <file>", the program is that rewriting process.
#include "bench/support/BenchMain.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/LargeDrawing.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string g_self;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double loadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    double load = 0;
    loadavg >> load;
    return load;
}

void BM_DxfProcess(benchmark::State& state)
{
    using kalvento::bench::runChild;
    QTemporaryDir folder;
    const QString source = kalvento::bench::writeLargeDrawing(folder.path(), state.range(0) << 20);
    const std::string sourcePath = source.toStdString();
    const std::string copy = QString(folder.path() + QStringLiteral("/copy.dxf")).toStdString();
    const std::string work = QString(folder.path() + QStringLiteral("/work.dxf")).toStdString();
    const double fileSize = double(QFile(source).size());

    std::vector<double> cpTimes, cpSyncTimes, hostTimes;
    double worstPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(QString::fromStdString(copy));
        QFile::remove(QString::fromStdString(work));
        QFile::copy(source, QString::fromStdString(work));
        runChild({"sync"});
        state.ResumeTiming();

        const auto cp = runChild({"cp", sourcePath, copy});
        const auto sync = runChild({"sync", copy});
        const auto host = runChild({g_self, "--rewrite", work});
        if (!cp.succeeded || !sync.succeeded || !host.succeeded) {
            state.SkipWithError("a process failed");
            return;
        }
        state.PauseTiming();
        QFile::remove(QString::fromStdString(copy));
        const auto bareCp = runChild({"cp", sourcePath, copy});
        state.ResumeTiming();
        cpTimes.push_back(bareCp.seconds);
        cpSyncTimes.push_back(cp.seconds + sync.seconds);
        hostTimes.push_back(host.seconds);
        worstPeak = std::max(worstPeak, double(host.peakBytes) / fileSize);
    }
    const double host = median(hostTimes);
    state.counters["file_MB"] = fileSize / (1 << 20);
    state.counters["host_s"] = host;
    state.counters["cp_sync_s"] = median(cpSyncTimes);
    state.counters["vs_cp_sync"] = host / median(cpSyncTimes);
    state.counters["vs_cp"] = host / median(cpTimes);
    state.counters["host_ms_per_MB"] = host * 1000 / (fileSize / (1 << 20));
    state.counters["peak_over_file"] = worstPeak;
    state.counters["load_average"] = loadAverage();
}
BENCHMARK(BM_DxfProcess)
    ->ArgName("MB")
    ->Arg(5)
    ->Arg(50)
    ->Arg(200)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--rewrite") == 0) {
        QCoreApplication app(argc, argv);
        kalvento::bench::rewriteEveryText(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    g_self = "/proc/self/exe";
    {
        // The path of this program, for the children (posix_spawnp looks a
        // bare name up on PATH).
        char path[4096] = {};
        const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
        if (length > 0)
            g_self.assign(path, size_t(length));
    }
    return kalvento::bench::runBenchmarks(argc, argv);
}
