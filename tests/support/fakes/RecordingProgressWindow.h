#pragma once

#include "engine/seams/ProgressWindow.h"

#include <QStringList>
#include <QVector>

namespace kalvento::test {

// A progress window that keeps its state like the real one (a maximum not
// above 0 is refused) and logs every operation as text, e.g. "line1=...",
// "max2=5", "value2=1", "repaint", "show", "close", "textline=0".
class RecordingProgressWindow final : public ProgressWindow {
public:
    void setLine(int line, const QString& text) override;
    void setBarMaximum(int bar, int maximum) override;
    void setBarValue(int bar, int value) override;
    void setTextLineVisible(bool visible) override;
    QSizeF sizeTwips() const override { return size; }
    void moveTwips(double left, double top) override;
    void show() override;
    void repaint() override;
    void close() override;

    QString lines[4];
    int maximum[4] = {0, 100, 100, 100};
    int value[4] = {0, 0, 0, 0};
    bool textLineVisible = true;
    bool shown = false;
    bool closed = false;
    double left = 0;
    double top = 0;
    QSizeF size{9855, 2100};
    QStringList log;
};

// Installs a factory that hands out RecordingProgressWindows and keeps a
// pointer to each (they live until the job destroys them; the log is copied
// into `logs` when each one is closed or destroyed).
class ProgressRecorder {
public:
    ProgressRecorder();
    ~ProgressRecorder();
    int created = 0;
    QVector<QStringList> logs; // one per window, filled as they go
    RecordingProgressWindow* last = nullptr;
};

} // namespace kalvento::test
