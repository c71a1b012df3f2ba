#pragma once

#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

namespace kalvento {

// The jobs' view of the progress window: three lines of text, each with a bar
// (1: drawings, 2: block references, 3: texts). The widgets implementation is
// frmProgress; tests use a recording fake.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;

    virtual void setLine(int line, const QString& text) = 0; // line 1..3
    // A maximum not above 0 is refused: the bar keeps its previous maximum.
    virtual void setBarMaximum(int bar, int maximum) = 0;
    virtual void setBarValue(int bar, int value) = 0;
    // Line 3 and bar 3, hidden when a job does not process texts.
    virtual void setTextLineVisible(bool visible) = 0;

    virtual QSizeF sizeTwips() const = 0;
    virtual void moveTwips(double left, double top) = 0;

    virtual void show() = 0;    // modeless, without owner
    virtual void repaint() = 0; // draws pending changes at once
    virtual void close() = 0;
};

// Creates a new progress window; the application installs the widgets one.
// Without one, jobs get a window that shows nothing.
using ProgressWindowFactory = std::function<std::unique_ptr<ProgressWindow>()>;
std::unique_ptr<ProgressWindow> createProgressWindow();
void setProgressWindowFactory(ProgressWindowFactory factory);

} // namespace kalvento
