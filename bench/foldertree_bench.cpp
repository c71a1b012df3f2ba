// Cost of opening a node of the IntelliCAD folder tree: reading a folder's
// sub-folders and inserting two rows for each, with the tree's view model
// attached (it shows the insertion once, when it ends).
#include "bench/support/BenchMain.h"
#include "intellicad/OutlineGrid.h"
#include "intellicad/SetupTreeView.h"
#include "intellicad/TreeExpansion.h"
#include "intellicad/ui/OutlineTreeModel.h"
#include "platform/desktop/Volumes.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace kalvento;
using namespace kalvento::intellicad;

namespace {

// Stands in for the machine's mounts, so that the benchmark's temporary folder is the one volume
// reported, whatever disks are present.
class OneVolume final : public desktop::Volumes {
public:
    explicit OneVolume(const QString& mountPath) : m_mountPath(mountPath) {}
    QVector<desktop::Volume> mountedVolumes() override
    {
        return {{m_mountPath, QStringLiteral("ext4"), QStringLiteral("/dev/sda1"), QString(), true,
                 false}};
    }

private:
    QString m_mountPath;
};

void BM_OpenFolder(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    QTemporaryDir disk;
    // Padded to five digits, 42 gives "Mapp 00042", so name order matches creation order up to the
    // largest run, 10,000.
    for (int i = 0; i < count; ++i)
        QDir(disk.path()).mkdir(QStringLiteral("Mapp %1").arg(i, 5, 10, QLatin1Char('0')));
    OneVolume volume(disk.path());
    desktop::setVolumes(&volume);

    OutlineGrid grid;
    // Connected before the loop, because the expansion timed there reaches TreeBeforeExpand
    // through this signal.
    QObject::connect(&grid, &OutlineGrid::beforeCollapse,
                     [&grid](qint32 row, qint16 newState, bool& cancel) {
                         TreeBeforeExpand(grid, row, newState, cancel);
                     });
    OutlineTreeModel model(grid);
    for (auto _ : state) {
        state.PauseTiming();
        // Sets the tree up again outside the timing; otherwise later iterations would expand a row
        // that is already open.
        SetupTreeView(grid);
        state.ResumeTiming();
        grid.setIsCollapsed(1, OutlineGrid::Expanded);
        benchmark::DoNotOptimize(model.rowCount(model.indexOfRow(1)));
    }
    // Counts folders, not rows: 1,000 folders are 1,000 items per iteration, though two rows are
    // inserted for each.
    state.SetItemsProcessed(state.iterations() * count);
    // The registered pointer refers to a local, so it is cleared before that object is destroyed.
    desktop::setVolumes(nullptr);
}
BENCHMARK(BM_OpenFolder)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed; the final 0
    // keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
