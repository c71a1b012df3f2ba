#pragma once

#include "engine/state/SharedState.h"
#include "intellicad/FolderTreeHandlers.h"
#include "intellicad/OutlineGrid.h"
#include "intellicad/TreeFileList.h"

#include "FakeVolumes.h"
#include "QtTextPrinting.h"
#include "TestEnvironment.h"
#include "fakes/FakeMainWindow.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

namespace kalvento::test {

// Records the popups the tree asks the command bars for.
class RecordingPopups final : public intellicad::PopupMenus {
public:
    void showPopup(const intellicad::PopupRequest& request) override { shown.append(request); }
    QVector<intellicad::PopupRequest> shown;
};

// A folder tree over real temporary folders: each fake volume is mounted on a
// folder below the test root, the grid's notifications go to the tree's
// handlers, and FillFileList records the folders it lists.
class TreeFixture : public ::testing::Test {
protected:
    TreeFixture()
        : handlers(
              grid, [this] { fillFileList(); }, popups)
    {
        disk = makeTempFolder(QStringLiteral("disk"));
    }

    // Creates each folder (with its parents) below `root`.
    static void makeFolders(const QString& root, const QStringList& relative)
    {
        for (const QString& folder : relative)
            QDir(root).mkpath(folder);
    }

    void fillFileList()
    {
        intellicad::FillFileList(grid, [this](const QString& folder) { listed.append(folder); });
    }

    // The row whose RowData is `folder`; -1 when there is none.
    qint32 rowOf(const QString& folder) const
    {
        for (qint32 row = 0; row < grid.rows(); ++row) {
            if (grid.RowData(row) == folder)
                return row;
        }
        return -1;
    }

    // The rows as "level text" lines with markers: "+" a collapsed node, "-"
    // an expanded node, "*" bold; the folder `disk` reads "DISK".
    QStringList dump() const
    {
        QStringList lines;
        for (qint32 row = 0; row < grid.rows(); ++row) {
            QString line = QString::number(grid.RowOutlineLevel(row)) + QLatin1Char(' ');
            if (grid.IsSubtotal(row))
                line += grid.IsCollapsed(row) == intellicad::OutlineGrid::Collapsed
                            ? QStringLiteral("+")
                            : QStringLiteral("-");
            line += grid.text(row);
            if (grid.isBold(row))
                line += QLatin1Char('*');
            lines.append(line.replace(disk, QStringLiteral("DISK")));
        }
        return lines;
    }

    QStringList boldFolders() const
    {
        QStringList folders;
        for (qint32 row = 0; row < grid.rows(); ++row) {
            if (grid.isBold(row))
                folders.append(grid.RowData(row));
        }
        return folders;
    }

    FakeMainWindow window;
    FakeVolumes volumes;
    RecordingPopups popups;
    intellicad::OutlineGrid grid;
    intellicad::FolderTreeHandlers handlers;
    QStringList listed;
    QString disk; // a folder that a test may mount as a volume
};

} // namespace kalvento::test
