// The whole translation job without a person: 200 generated drawings of a
// realistic size (title blocks with attributes, texts, MTEXT, geometry) and
// word lists of 500, 5,000 and 32,767 pairs (the drawings' terms are among the
// first 500 pairs of each, so the drawings are the same for every size). Each iteration also times
// the drawing host's plain open and save of the same drawings, so the job's cost can be read
// against what the host spends anyway: the "ratio" counter is job time / open+save time (open, one
// text changed so that the host writes the file, close with saving). "open_close" is the same
// without the change: the host then writes nothing.

#include "DxfBuilder.h"

#include "bench/support/AllSelectedGrid.h"
#include "bench/support/BenchMain.h"
#include "engine/files/AppPaths.h"
#include "engine/seams/LanguageDialog.h"
#include "engine/seams/MainWindowAccess.h"
#include "engine/settings/IniFile.h"
#include "engine/state/SharedState.h"
#include "engine/translation/TranslateDrawings.h"
#include "platform/cad/CadAutomation.h"
#include "platform/sheet/SheetAutomation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

using namespace kalvento;
using namespace kalvento::test;

namespace {

constexpr int Drawings = 200;
constexpr int TermsInDrawings = 500;

QString term(int i)
{
    return QStringLiteral("Term%1").arg(i, 4, 10, QLatin1Char('0'));
}

// About 1,500 entities: 40 title blocks of 6 attributes, 300 TEXT, 100 MTEXT
// and 1,000 lines; a third of the texts carry the prefix.
QByteArray drawing(int seed)
{
    QVector<DxfEntity> entities;
    int handle = 0x100;
    const auto next = [&] {
        return QString::number(handle++, 16).toUpper();
    };
    for (int b = 0; b < 40; ++b) {
        DxfEntity insert;
        insert.type = QStringLiteral("INSERT");
        insert.handle = next();
        insert.blockName = b % 4 == 0 ? QStringLiteral("FRAME") : QStringLiteral("TITLE");
        for (int a = 0; a < 6; ++a)
            insert.attribs.push_back({a % 2 ? QStringLiteral("DESC") : QStringLiteral("NOTE"),
                                      (a % 3 == 0 ? QStringLiteral("$") : QString()) +
                                          term((seed * 97 + b * 7 + a) % TermsInDrawings)});
        handle += 8;
        entities << insert;
    }
    for (int t = 0; t < 400; ++t) {
        DxfEntity text;
        text.type = t % 4 == 0 ? QStringLiteral("MTEXT") : QStringLiteral("TEXT");
        text.handle = next();
        text.text = (t % 3 == 0 ? QStringLiteral("$") : QString()) +
                    term((seed * 31 + t * 13) % TermsInDrawings) + QStringLiteral(" pos ") +
                    QString::number(t);
        entities << text;
    }
    for (int l = 0; l < 1000; ++l) {
        DxfEntity line;
        line.type = QStringLiteral("LINE");
        line.handle = next();
        line.layer = QStringLiteral("GEOMETRY");
        entities << line;
    }
    return buildDxf(DxfVersion::R2018, entities);
}

struct Setup {
    QTemporaryDir root;
    QString folder;
    QVector<QByteArray> originals;
    bench::AllSelectedGrid window;

    explicit Setup(int pairs)
    {
        folder = root.path();
        for (int i = 0; i < Drawings; ++i) {
            window.files << QStringLiteral("D%1.dwg").arg(i, 3, 10, QLatin1Char('0'));
            originals << drawing(i);
        }
        const QString wordList = joinPath(folder, QStringLiteral("Vendrak.xls"));
        sheet::ApplicationPtr app = sheet::createApplication();
        sheet::WorkbookPtr book = app->workbooks()->add();
        sheet::WorksheetPtr ws = book->worksheet(1);
        ws->setCellText(1, 1, QStringLiteral("Svenska"));
        ws->setCellText(1, 2, QStringLiteral("English"));
        for (int i = 0; i < pairs; ++i) {
            ws->setCellText(i + 2, 1, term(i));
            ws->setCellText(i + 2, 2, QStringLiteral("Word%1").arg(i));
        }
        book->saveAs(wordList);
        book->close();
        app->quit();

        const QString ini = joinPath(folder, QStringLiteral("Vendrak.ini"));
        const std::pair<QLatin1String, QString> settings[] = {
            {SettingsKey::BlockNameFilter, QStringLiteral("TITLE")},
            {SettingsKey::StringPrefix, QStringLiteral("$")},
            {SettingsKey::TagFilter, QStringLiteral("DESC,NOTE")},
            {SettingsKey::NewColor, QStringLiteral("1")},
            {SettingsKey::Texts, QStringLiteral("1")},
            {SettingsKey::SingleTranslation, QStringLiteral("1")},
        };
        for (const auto& [key, value] : settings)
            WriteIniString(SettingsSection, key, value, ini);

        window.state.CurrentFolder = folder;
        window.state.IniFilePath = ini;
        window.state.WordListPath = wordList;
        setMainWindow(&window);
        setLanguageDialogRunner([](const QStringList&, const LanguageChoice&) {
            return LanguageChoice{{1}, 2};
        });
    }

    void restoreDrawings() const
    {
        for (int i = 0; i < Drawings; ++i) {
            QFile file(joinPath(folder, window.files.at(i)));
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(originals.at(i));
        }
    }

    // The host writes a drawing on Close only when something in it changed:
    // with `touchOneText` one TEXT is changed so that every drawing is written.
    void openAndSaveAll(bool touchOneText) const
    {
        cad::ApplicationPtr app = cad::startApplication(QStringLiteral("AutoCAD.Application"));
        for (const QString& name : window.files) {
            app->documents()->open(joinPath(folder, name), false);
            cad::DocumentPtr document = app->activeDocument();
            if (touchOneText) {
                cad::SelectionSetPtr set = document->selectionSets()->add(QStringLiteral("B"));
                set->select(5, std::nullopt, std::nullopt, {{0}, {QStringLiteral("TEXT")}});
                const cad::EntityPtr text = set->item(0);
                text->setTextString(text->textString() + QLatin1Char('.'));
            }
            document->close(true);
        }
        app->quit();
    }
};

double secondsOf(const auto& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TranslateDrawings(benchmark::State& state)
{
    static std::map<qint64, std::unique_ptr<Setup>> setups;
    auto& slot = setups[state.range(0)];
    if (!slot)
        slot = std::make_unique<Setup>(int(state.range(0)));
    Setup& setup = *slot;
    setMainWindow(&setup.window);
    double jobSeconds = 0;
    double hostSeconds = 0;
    double openOnlySeconds = 0;
    for (auto _ : state) {
        setup.restoreDrawings();
        openOnlySeconds += secondsOf([&] { setup.openAndSaveAll(false); });
        hostSeconds += secondsOf([&] { setup.openAndSaveAll(true); });
        setup.restoreDrawings();
        const double job = secondsOf([] { TranslateDrawings(); });
        jobSeconds += job;
        state.SetIterationTime(job);
    }
    state.counters["drawings_per_s"] =
        benchmark::Counter(Drawings * double(state.iterations()) / jobSeconds);
    state.counters["open_save_drawings_per_s"] =
        benchmark::Counter(Drawings * double(state.iterations()) / hostSeconds);
    state.counters["open_close_drawings_per_s"] =
        benchmark::Counter(Drawings * double(state.iterations()) / openOnlySeconds);
    state.counters["ratio"] = benchmark::Counter(jobSeconds / hostSeconds);
}
BENCHMARK(BM_TranslateDrawings)
    ->ArgName("pairs")
    ->Arg(500)
    ->Arg(5000)
    ->Arg(32767)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
