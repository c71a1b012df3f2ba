/*
 * Hands out progress windows that keep their state in memory and log each operation as text. The
 * factory installed by ProgressRecorder creates one Forwarding object per window, which passes
 * calls to its own RecordingProgressWindow and then copies that window's log into the recorder,
 * where it outlasts the window. The recorder must outlive the windows, since they write to it even
 * on destruction.
 */
#include "fakes/RecordingProgressWindow.h"

namespace kalvento::test {

void RecordingProgressWindow::setLine(int line, const QString& text)
{
    // Slot 0 is unused, so numbers 1 to 3 index directly. Another number changes no state but is
    // still logged.
    if (line >= 1 && line <= 3)
        lines[line] = text;
    log << QStringLiteral("line%1=%2").arg(line).arg(text);
}

void RecordingProgressWindow::setBarMaximum(int bar, int max)
{
    // A maximum of 0 leaves the old one in place, 100 at first, yet the attempt is logged as
    // "max1=0".
    if (bar >= 1 && bar <= 3 && max > 0)
        maximum[bar] = max;
    log << QStringLiteral("max%1=%2").arg(bar).arg(max);
}

void RecordingProgressWindow::setBarValue(int bar, int v)
{
    if (bar >= 1 && bar <= 3)
        value[bar] = v;
    log << QStringLiteral("value%1=%2").arg(bar).arg(v);
}

void RecordingProgressWindow::setTextLineVisible(bool visible)
{
    textLineVisible = visible;
    log << QStringLiteral("textline=%1").arg(visible ? 1 : 0);
}

void RecordingProgressWindow::moveTwips(double l, double t)
{
    left = l;
    top = t;
    log << QStringLiteral("move=%1,%2").arg(l).arg(t);
}

void RecordingProgressWindow::show()
{
    shown = true;
    log << QStringLiteral("show");
}

void RecordingProgressWindow::repaint()
{
    log << QStringLiteral("repaint");
}

void RecordingProgressWindow::close()
{
    closed = true;
    log << QStringLiteral("close");
}

namespace {

// Forwards to a RecordingProgressWindow and copies its log into the recorder.
class Forwarding final : public ProgressWindow {
public:
    Forwarding(ProgressRecorder& recorder, int index) : m_recorder(recorder), m_index(index)
    {
        recorder.last = &m_window;
    }
    ~Forwarding() override
    {
        sync();
        // A newer window may have taken over last, so it is cleared only while it still points
        // here.
        if (m_recorder.last == &m_window)
            m_recorder.last = nullptr;
    }
    void setLine(int l, const QString& t) override { m_window.setLine(l, t), sync(); }
    void setBarMaximum(int b, int m) override { m_window.setBarMaximum(b, m), sync(); }
    void setBarValue(int b, int v) override { m_window.setBarValue(b, v), sync(); }
    void setTextLineVisible(bool v) override { m_window.setTextLineVisible(v), sync(); }
    QSizeF sizeTwips() const override { return m_window.sizeTwips(); }
    void moveTwips(double l, double t) override { m_window.moveTwips(l, t), sync(); }
    void show() override { m_window.show(), sync(); }
    void repaint() override { m_window.repaint(), sync(); }
    void close() override { m_window.close(), sync(); }

private:
    // Replaces the whole entry instead of appending, so repeated syncs add no duplicates.
    void sync() { m_recorder.logs[m_index] = m_window.log; }
    ProgressRecorder& m_recorder;
    int m_index;
    RecordingProgressWindow m_window;
};

} // namespace

ProgressRecorder::ProgressRecorder()
{
    setProgressWindowFactory([this]() -> std::unique_ptr<ProgressWindow> {
        // The log entry is pushed first so that the window's index, 0 for the first one, is valid
        // at its first sync.
        logs.push_back({});
        return std::make_unique<Forwarding>(*this, created++);
    });
}

ProgressRecorder::~ProgressRecorder()
{
    setProgressWindowFactory({});
}

} // namespace kalvento::test
