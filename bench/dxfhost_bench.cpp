// The drawing host on a large drawing: open + rewrite every text + save,
// against a plain read and atomic write of the same file in the same run.
// Reported per iteration: host and plain seconds, their ratio (to stay below
// 3) and the growth of peak resident memory during the host run over the
// file size (to stay below 3). The peak is the process's VmHWM, reset before
// each host run.
#include "bench/support/BenchMain.h"
#include "bench/support/LargeDrawing.h"
#include "platform/cad/CadAutomation.h"
#include "platform/fileio/AtomicFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 TargetSize = 50 * 1024 * 1024;

// Peak resident set size in bytes since the last reset.
qint64 peakResident()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return 0;
}

void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The machine's one-minute load average, to read the times against.
double loadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    double load = 0;
    loadavg >> load;
    return load;
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void plainReadWrite(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    kalvento::fileio::writeFileAtomically(path, bytes);
}

// Each iteration runs the plain copy and then the host on a fresh copy of
// the drawing. The time ratio compares the medians of the two (a single
// slow or fast flush to disk does not move it); the means are reported too.
void BM_DxfHostOpenRewriteSave(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString source = kalvento::bench::writeLargeDrawing(folder.path(), TargetSize);
    const QString work = folder.path() + QStringLiteral("/work.dxf");
    const double fileSize = double(QFile(source).size());
    std::vector<double> plainTimes, hostTimes;
    double worstMemoryRatio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(work);
        QFile::copy(source, work);
        state.ResumeTiming();

        const auto plainStart = Clock::now();
        plainReadWrite(work);
        const double plain = secondsSince(plainStart);

        state.PauseTiming();
        resetPeakResident();
        const qint64 baseResident = peakResident();
        state.ResumeTiming();
        const auto hostStart = Clock::now();
        kalvento::bench::rewriteEveryText(work);
        const double host = secondsSince(hostStart);

        plainTimes.push_back(plain);
        hostTimes.push_back(host);
        worstMemoryRatio =
            std::max(worstMemoryRatio, double(peakResident() - baseResident) / fileSize);
    }
    const auto median = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    const auto total = [](const std::vector<double>& times) {
        return std::accumulate(times.begin(), times.end(), 0.0);
    };
    state.counters["file_MB"] = fileSize / (1024 * 1024);
    state.counters["plain_s"] = median(plainTimes);
    state.counters["host_s"] = median(hostTimes);
    state.counters["time_ratio"] = median(hostTimes) / median(plainTimes);
    state.counters["mean_ratio"] = total(hostTimes) / total(plainTimes);
    state.counters["peak_over_file"] = worstMemoryRatio;
    state.counters["load_average"] = loadAverage();
}
// Nine runs: the flush to disk in both halves varies with the machine's other
// work, and the medians of nine runs move less than those of five.
BENCHMARK(BM_DxfHostOpenRewriteSave)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return kalvento::bench::runBenchmarks(argc, argv);
}
