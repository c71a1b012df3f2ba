// The drawing host on a large drawing: open + rewrite every text + save,
// against a plain read and atomic write of the same file in the same run.
// Reported per iteration: host and plain seconds, their ratio (to stay below
// 3) and the growth of peak resident memory during the host run over the
// file size (to stay below 3). The peak is the process's VmHWM, reset before
// each host run.
#include "DxfBuilder.h"

#include "bench/support/BenchMain.h"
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

QByteArray tag(int code, const QByteArray& value)
{
    return kalvento::test::dxfTag(code, value);
}

// One title block with four attributes, a TEXT and an MTEXT, R2018 style;
// every tenth MTEXT is a long one in three chunks.
QByteArray group(int n, int& handle)
{
    const auto h = [&handle] {
        return QByteArray::number(++handle, 16).toUpper();
    };
    QByteArray out;
    const QByteArray insert = h();
    out += tag(0, "INSERT") + tag(5, insert) + tag(330, "1F") + tag(100, "AcDbEntity") +
           tag(8, "TITLE") + tag(100, "AcDbBlockReference") + tag(66, "     1") +
           tag(2, "TITLEBLOCK") + tag(10, "0.0") + tag(20, QByteArray::number(n * 10)) +
           tag(30, "0.0");
    const char* tags[] = {"PAGE", "TITLE", "DESC", "DRAWN"};
    for (const char* t : tags)
        out += tag(0, "ATTRIB") + tag(5, h()) + tag(330, insert) + tag(100, "AcDbEntity") +
               tag(8, "TITLE") + tag(100, "AcDbText") + tag(10, "1.0") + tag(20, "5.0") +
               tag(30, "0.0") + tag(40, "2.5") +
               tag(1, QByteArray("Ritning nummer ") + QByteArray::number(n) + " \xD0\x96") +
               tag(100, "AcDbAttribute") + tag(280, "     0") + tag(2, t) + tag(70, "     0");
    out += tag(0, "SEQEND") + tag(5, h()) + tag(330, insert) + tag(100, "AcDbEntity") +
           tag(8, "TITLE");
    out += tag(0, "TEXT") + tag(5, h()) + tag(330, "1F") + tag(100, "AcDbEntity") +
           tag(8, "TEXTS") + tag(100, "AcDbText") + tag(10, "1.0") + tag(20, "1.0") +
           tag(30, "0.0") + tag(40, "2.5") + tag(1, "Dörr " + QByteArray::number(n)) +
           tag(100, "AcDbText");
    out += tag(0, "MTEXT") + tag(5, h()) + tag(330, "1F") + tag(100, "AcDbEntity") +
           tag(8, "NOTES") + tag(100, "AcDbMText") + tag(10, "0.0") + tag(20, "0.0") +
           tag(30, "0.0") + tag(40, "2.5");
    if (n % 10 == 0)
        out += tag(3, QByteArray(250, 'a')) + tag(3, QByteArray(250, 'b'));
    out += tag(1, "Anm\xC3\xA4rkning\\Pslut " + QByteArray::number(n)) + tag(7, "Standard");
    return out;
}

QString writeDrawing(const QString& folder)
{
    const QString path = folder + QStringLiteral("/large.dxf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(tag(0, "SECTION") + tag(2, "HEADER") + tag(9, "$ACADVER") + tag(1, "AC1032") +
               tag(0, "ENDSEC") + tag(0, "SECTION") + tag(2, "ENTITIES"));
    int handle = 0x100;
    for (int n = 0; file.size() < TargetSize; ++n)
        file.write(group(n, handle));
    file.write(tag(0, "ENDSEC") + tag(0, "EOF"));
    return path;
}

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

QString translated(const QString& text)
{
    return QStringLiteral("Översatt ") + text;
}

void hostRewrite(const QString& path)
{
    using namespace kalvento::cad;
    const ApplicationPtr app = startApplication(QStringLiteral("AutoCAD.Application"));
    app->documents()->open(path, false);
    const DocumentPtr document = app->activeDocument();
    const SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("SS"));
    set->select(5, std::nullopt, std::nullopt,
                {{0, 2}, {QStringLiteral("INSERT"), QStringLiteral("TITLE*")}});
    for (int i = 0; i < set->count(); ++i) {
        const AttributeListPtr attributes = set->item(i)->getAttributes();
        for (int a = 0; a <= attributes->upperBound(); ++a) {
            const AttributePtr attribute = attributes->element(a);
            attribute->setTextString(translated(attribute->textString()));
        }
    }
    set->deleteSet();
    const SelectionSetPtr texts = document->selectionSets()->add(QStringLiteral("SS"));
    texts->select(5, std::nullopt, std::nullopt,
                  {{-4, 0, 0, -4},
                   {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"),
                    QStringLiteral("OR>")}});
    for (int i = 0; i < texts->count(); ++i) {
        const EntityPtr text = texts->item(i);
        text->setTextString(translated(text->textString()));
    }
    document->close(true);
    app->quit();
}

// Each iteration runs the plain copy and then the host on a fresh copy of
// the drawing. The time ratio compares the medians of the two (a single
// slow or fast flush to disk does not move it); the means are reported too.
void BM_DxfHostOpenRewriteSave(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString source = writeDrawing(folder.path());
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
        hostRewrite(work);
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
