/*
 * Keeps an in-memory file grid whose header is row 0, so file index i sits on grid row i + 1 for
 * counting, selecting and reading text. The object registers itself as the main window on
 * construction and clears that registration on destruction.
 */
#include "fakes/FakeMainWindow.h"

namespace kalvento::test {

FakeMainWindow::FakeMainWindow()
{
    setMainWindow(this);
}

FakeMainWindow::~FakeMainWindow()
{
    setMainWindow(nullptr);
}

void FakeMainWindow::setFiles(const QStringList& names, const QVector<int>& selected)
{
    files = names;
    selectedRows.clear();
    // Indexes are shifted past the header: {0, 2} selects grid rows 1 and 3.
    for (int index : selected)
        selectedRows.push_back(index + 1);
}

void FakeMainWindow::selectAll()
{
    selectedRows.clear();
    for (int i = 0; i < files.size(); ++i)
        selectedRows.push_back(i + 1);
}

int FakeMainWindow::fileGridRows() const
{
    return static_cast<int>(files.size()) + 1;
}

QVector<int> FakeMainWindow::selectedFileRows() const
{
    return selectedRows;
}

QString FakeMainWindow::fileGridText(int row, int column) const
{
    if (row == 0)
        return column == 1 ? QStringLiteral("Namn") : QString();
    if (column != 1 || row < 1 || row > files.size())
        return {};
    return files.at(row - 1);
}

void FakeMainWindow::setBusyPointer(bool value)
{
    busy = value;
    pointerHistory.push_back(value);
}

} // namespace kalvento::test
