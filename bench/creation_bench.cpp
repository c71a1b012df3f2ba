// Cost of building a word list: storing gathered texts in the temporary
// database, exporting them to a workbook, and the whole creation job over
// generated drawings (100,000 texts, 20,000 of them distinct), which is set
// against what it cannot avoid: opening the same drawings in the host,
// reading every text and page value the job gathers and closing them, a bare
// SQLite insert of the same rows, and writing a workbook of the distinct
// texts with their pages. Every iteration measures the baseline and the job
// one after the other, so that both see the same load on the machine, the
// one or the other first in turn; the counters are medians over the
// iterations.
#include "DxfBuilder.h"

#include "bench/support/AllSelectedGrid.h"
#include "bench/support/BenchMain.h"
#include "bench/support/Median.h"
#include "engine/creation/CreateWordList.h"
#include "engine/creation/ExportWordList.h"
#include "engine/creation/WordListDb.h"
#include "engine/seams/MainWindowAccess.h"
#include "engine/state/SharedState.h"
#include "platform/cad/CadAutomation.h"
#include "platform/desktop/Desktop.h"
#include "platform/sheet/WorksheetData.h"
#include "platform/sheet/xls/XlsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace kalvento;

namespace {

using kalvento::bench::median;

constexpr int Drawings = 50;
constexpr int TextsPerDrawing = 2000;
constexpr int DistinctTexts = 20000;

QString g_root;

QString textNumber(int i)
{
    return QStringLiteral("Text nummer %1").arg(i % DistinctTexts);
}

QString pageOf(int drawing)
{
    return QString::number(drawing + 1);
}

// The gathered items in the order the job finds them, made before any timing
// so that neither the stores nor the baseline pay for formatting them.
struct Occurrence {
    QString text;
    QString page;
};

const std::vector<Occurrence>& occurrences()
{
    static const std::vector<Occurrence> all = [] {
        std::vector<Occurrence> list;
        list.reserve(Drawings * TextsPerDrawing);
        for (int i = 0; i < Drawings * TextsPerDrawing; ++i)
            list.push_back({textNumber(i), pageOf(i / TextsPerDrawing)});
        return list;
    }();
    return all;
}

double millisecondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Drawings with one title block holding their page and TEXT entities.
QStringList writeDrawings(const QString& folder)
{
    QStringList names;
    int next = 0;
    for (int d = 0; d < Drawings; ++d) {
        test::DrawingBuilder drawing(test::DxfVersion::R12);
        drawing.insert(QStringLiteral("RAM"), QStringLiteral("0"),
                       {{QStringLiteral("PAGE"), pageOf(d)}});
        for (int t = 0; t < TextsPerDrawing; ++t)
            drawing.text(textNumber(next++));
        const QString name = QStringLiteral("d%1.dwg").arg(d, 3, 10, QLatin1Char('0'));
        drawing.write(folder, name);
        names << name;
    }
    return names;
}

// The person at the desk: answers the save dialog, opens nothing.
class BenchDesktop final : public desktop::Desktop {
public:
    desktop::Answer messageBox(const desktop::MessageBoxRequest&) override
    {
        return desktop::Answer::Ok;
    }
    QString fileDialog(const desktop::FileDialogRequest&) override { return workbook; }
    bool openDocument(const QString&) override { return true; }
    bool openUrl(const QString&) override { return true; }
    bool startProgram(const QString&, const QStringList&, bool) override { return true; }
    QString workbook;
};

void storeAll(WordListDb& wordListDb)
{
    wordListDb.OpenWordListDb();
    for (const Occurrence& occurrence : occurrences())
        wordListDb.StoreText(occurrence.text, occurrence.page);
    wordListDb.CloseWordListTables();
}

void BM_StoreText(benchmark::State& state)
{
    WordListDb wordListDb;
    for (auto _ : state)
        storeAll(wordListDb);
    state.counters["stores/s"] =
        benchmark::Counter(double(Drawings) * TextsPerDrawing * double(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreText)->Unit(benchmark::kMillisecond);

void BM_ExportWordList(benchmark::State& state)
{
    WordListDb wordListDb;
    storeAll(wordListDb);
    const QString path = g_root + QStringLiteral("/export.xls");
    for (auto _ : state)
        ExportWordList(path, wordListDb);
    state.counters["rows"] = DistinctTexts;
}
BENCHMARK(BM_ExportWordList)->Unit(benchmark::kMillisecond);

// What any job over these drawings must do: open each drawing in the host,
// read its texts and its title block's page and close it, insert the
// gathered rows into SQLite in one transaction, and write the word list.
struct Baseline {
    double hostMs = 0;
    double insertMs = 0;
    double workbookMs = 0;
    double total() const { return hostMs + insertMs + workbookMs; }
};

// Reads what the job reads of one drawing: the attributes of its inserts and
// its texts. Returns the number of values read.
qint64 readTexts(const cad::DocumentPtr& document)
{
    qint64 read = 0;
    const cad::SelectionSetPtr inserts =
        document->selectionSets()->add(QStringLiteral("BaselineInserts"));
    inserts->select(5, std::nullopt, std::nullopt, {{0}, {QStringLiteral("INSERT")}});
    for (int i = 0; i < inserts->count(); ++i) {
        const cad::AttributeListPtr attributes = inserts->item(i)->getAttributes();
        for (int a = 0; a <= attributes->upperBound(); ++a)
            read += attributes->element(a)->textString().size() > 0;
    }
    inserts->deleteSet();
    const cad::SelectionSetPtr texts =
        document->selectionSets()->add(QStringLiteral("BaselineTexts"));
    texts->select(5, std::nullopt, std::nullopt, {{0}, {QStringLiteral("TEXT")}});
    for (int i = 0; i < texts->count(); ++i)
        read += texts->item(i)->textString().size() > 0;
    texts->deleteSet();
    return read;
}

Baseline measureBaseline(const QString& folder, const QStringList& names)
{
    Baseline baseline;
    QElapsedTimer timer;
    timer.start();
    const cad::ApplicationPtr host = cad::startApplication(QStringLiteral("AutoCAD.Application"));
    qint64 read = 0;
    for (const QString& name : names) {
        const cad::DocumentPtr document = host->documents()->open(folder + QLatin1Char('/') + name);
        read += readTexts(document);
        document->close(false);
    }
    host->quit();
    cad::clearRunningObjects();
    benchmark::DoNotOptimize(read);
    baseline.hostMs = millisecondsSince(timer);

    timer.start();
    sqlite3* db = nullptr;
    const QByteArray file = (g_root + QStringLiteral("/bare.sqlite")).toUtf8();
    QFile::remove(QString::fromUtf8(file));
    sqlite3_open(file.constData(), &db);
    sqlite3_exec(db, "CREATE TABLE t (id INTEGER, text TEXT, page TEXT); BEGIN", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?)", -1, &insert, nullptr);
    int id = 0;
    for (const Occurrence& occurrence : occurrences()) {
        const QByteArray text = occurrence.text.toUtf8();
        const QByteArray page = occurrence.page.toUtf8();
        sqlite3_bind_int(insert, 1, id++);
        sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, page.constData(), int(page.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    baseline.insertMs = millisecondsSince(timer);

    // The word list's shape: a heading row, then each distinct text with the
    // pages it is found on, every cell formatted as text.
    timer.start();
    sheet::WorksheetData sheet;
    sheet.setTextFormat(true);
    sheet.setCell(0, 0, QStringLiteral("Ursprunglig text"));
    sheet.setCell(0, 1, QStringLiteral("Nytt språk"));
    sheet.setCell(0, 2, QStringLiteral("*Förekommer på sidor"));
    const int perPage = DistinctTexts / TextsPerDrawing;
    for (int i = 0; i < DistinctTexts; ++i) {
        QStringList pages;
        for (int d = i / TextsPerDrawing; d < Drawings; d += perPage)
            pages << pageOf(d);
        sheet.setCell(i + 1, 0, textNumber(i));
        sheet.setCell(i + 1, 2, pages.join(QLatin1Char(',')));
    }
    sheet.autoFitColumns();
    sheet::writeWorkbookFile(g_root + QStringLiteral("/baseline.xls"), sheet);
    baseline.workbookMs = millisecondsSince(timer);
    return baseline;
}

void BM_CreateWordListFromDrawings(benchmark::State& state)
{
    const QString folder = g_root + QStringLiteral("/drawings");
    QDir().mkpath(folder);
    bench::AllSelectedGrid grid;
    grid.files = writeDrawings(folder);
    setMainWindow(&grid);
    BenchDesktop desk;
    desk.workbook = g_root + QStringLiteral("/job.xls");
    desktop::setDesktop(&desk);
    QFile settings(g_root + QStringLiteral("/Vendrak.ini"));
    settings.open(QIODevice::WriteOnly);
    settings.write(
        "[Settings]\r\nBlockNameFilter=NONE\r\nPageBlock=RAM\r\nPageTag=PAGE\r\nTexts=1\r\n");
    settings.close();
    grid.state.IniFilePath = settings.fileName();
    grid.state.CurrentFolder = folder;
    occurrences(); // made before the first measurement

    std::vector<double> hostMs;
    std::vector<double> insertMs;
    std::vector<double> workbookMs;
    std::vector<double> baselineMs;
    std::vector<double> jobMs;
    std::vector<double> ratios;
    for (auto _ : state) {
        // Whichever runs second meets the memory and the file cache the first
        // one left: the order alternates.
        const bool jobFirst = jobMs.size() % 2 == 1;
        state.PauseTiming();
        Baseline baseline;
        if (!jobFirst)
            baseline = measureBaseline(folder, grid.files);
        QFile::remove(desk.workbook);
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        CreateWordListFromDrawings();
        jobMs.push_back(millisecondsSince(timer));
        state.PauseTiming();
        cad::clearRunningObjects();
        // A job that stored nothing would be quick: only a word list of every
        // distinct text (and its heading) counts.
        const bool made = QFileInfo::exists(desk.workbook) &&
                          sheet::readWorkbookFile(desk.workbook).rowCount() == DistinctTexts + 1;
        if (!made) {
            state.SkipWithError("the job made no word list");
            desktop::setDesktop(nullptr);
            setMainWindow(nullptr);
            return;
        }
        if (jobFirst)
            baseline = measureBaseline(folder, grid.files);
        state.ResumeTiming();
        hostMs.push_back(baseline.hostMs);
        insertMs.push_back(baseline.insertMs);
        workbookMs.push_back(baseline.workbookMs);
        baselineMs.push_back(baseline.total());
        ratios.push_back(jobMs.back() / baselineMs.back());
    }
    state.counters["host_ms"] = median(hostMs);
    state.counters["insert_ms"] = median(insertMs);
    state.counters["workbook_ms"] = median(workbookMs);
    state.counters["baseline_ms"] = median(baselineMs);
    state.counters["job_ms"] = median(jobMs);
    // Each job against the baseline measured just before it.
    state.counters["job_to_baseline"] = median(ratios);

    desktop::setDesktop(nullptr);
    setMainWindow(nullptr);
}
BENCHMARK(BM_CreateWordListFromDrawings)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root;
    g_root = root.path();
    QDir(g_root).mkpath(QStringLiteral("temp"));
    setenv("TEMP", (g_root + QStringLiteral("/temp")).toUtf8().constData(), 1);
    setenv("KALVENTO_REGISTRY_FILE",
           (g_root + QStringLiteral("/registry.sqlite")).toUtf8().constData(), 1);
    unsetenv("ACAPP");
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
