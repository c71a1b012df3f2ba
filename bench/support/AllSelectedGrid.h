#pragma once

#include "engine/seams/MainWindowAccess.h"

#include <QStringList>

namespace kalvento::bench {

// The main window of a benchmark: its file grid lists `files` below the
// header row, every one of them selected, and nothing is drawn.
class AllSelectedGrid final : public MainWindowAccess {
public:
    SharedState& sharedState() override { return state; }
    int fileGridRows() const override;
    QVector<int> selectedFileRows() const override;
    QString fileGridText(int row, int column) const override;
    QRectF geometryTwips() const override { return {0, 0, 12000, 9000}; }
    void setBusyPointer(bool) override {}
    QWidget* ownerWidget() const override { return nullptr; }

    SharedState state;
    QStringList files;
};

} // namespace kalvento::bench
