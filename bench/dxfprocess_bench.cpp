// A drawing's open, rewrite of every text and save, as a user meets it: one
// fresh process per run, against `cp` of the same file followed by `sync` of
// the copy (and against a bare `cp`), each a whole process too, in the same
// iteration, in turn the one and the other first. Drawings of 5, 50 and
// 200 MB. Reported: the medians of the times, their ratios ("vs_cp_sync" to
// stay within 3 at 50 and 200 MB; also apart for the iterations where the
// rewrite ran first and those where it ran second), the time per MB
// (growing linearly: about the same for every size), and the rewriting
// process's peak resident memory over the file size (to stay below 1.5).
//
// Run with "--rewrite <file>", the program is that rewriting process.
#include "bench/support/BenchMain.h"
#include "bench/support/Median.h"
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

using kalvento::bench::median;

std::string g_self;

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

    std::vector<double> cpTimes, cpSyncTimes, hostTimes, ratiosHostFirst, ratiosHostSecond;
    double worstPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(QString::fromStdString(copy));
        QFile::remove(QString::fromStdString(work));
        QFile::copy(source, QString::fromStdString(work));
        runChild({"sync"});
        state.ResumeTiming();

        // Whichever runs second meets the memory and the dirty pages the
        // first one left: the order alternates.
        kalvento::bench::ChildRun cp, sync, host;
        const bool hostFirst = hostTimes.size() % 2 == 1;
        if (hostFirst)
            host = runChild({g_self, "--rewrite", work});
        cp = runChild({"cp", sourcePath, copy});
        sync = runChild({"sync", copy});
        if (!hostFirst)
            host = runChild({g_self, "--rewrite", work});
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
        (hostFirst ? ratiosHostFirst : ratiosHostSecond)
            .push_back(host.seconds / (cp.seconds + sync.seconds));
        worstPeak = std::max(worstPeak, double(host.peakBytes) / fileSize);
    }
    const double host = median(hostTimes);
    state.counters["file_MB"] = fileSize / (1 << 20);
    state.counters["host_s"] = host;
    state.counters["cp_sync_s"] = median(cpSyncTimes);
    state.counters["vs_cp_sync"] = host / median(cpSyncTimes);
    state.counters["vs_cp_sync_host_first"] = median(ratiosHostFirst);
    state.counters["vs_cp_sync_host_second"] = median(ratiosHostSecond);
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
    ->Iterations(6)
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
