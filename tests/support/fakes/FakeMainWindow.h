#pragma once

#include "engine/seams/MainWindowAccess.h"

#include <QStringList>
#include <QVector>

#include <functional>

namespace kalvento::test {

// A file grid of file names (row 0 is the header) with a selection, at a
// geometry the test sets, and a fresh shared state. Installs itself for its
// lifetime and records the pointer changes.
class FakeMainWindow final : public MainWindowAccess {
public:
    FakeMainWindow();
    ~FakeMainWindow() override;

    // Lists `files` below a header row; `selected` are indexes into `files`.
    void setFiles(const QStringList& files, const QVector<int>& selected);
    void selectAll();

    SharedState& sharedState() override { return state; }
    int fileGridRows() const override;
    QVector<int> selectedFileRows() const override;
    QString fileGridText(int row, int column) const override;
    QRectF geometryTwips() const override { return geometry; }
    void setBusyPointer(bool busy) override;
    QWidget* ownerWidget() const override { return owner; }

    SharedState state;
    QStringList files;
    QVector<int> selectedRows; // grid rows (1-based data rows)
    QRectF geometry{0, 0, 12000, 9000};
    QWidget* owner = nullptr;
    bool busy = false;
    QVector<bool> pointerHistory;
};

} // namespace kalvento::test
