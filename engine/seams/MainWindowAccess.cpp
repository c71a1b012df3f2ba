/*
 * Keeps the one pointer through which the engine reaches the main window, with an inert fallback
 * behind it, so callers always get a usable reference.
 */
#include "engine/seams/MainWindowAccess.h"

namespace kalvento {

namespace {

class NoMainWindow final : public MainWindowAccess {
public:
    SharedState& sharedState() override { return m_state; }
    int fileGridRows() const override { return 0; }
    QVector<int> selectedFileRows() const override { return {}; }
    QString fileGridText(int, int) const override { return {}; }
    QRectF geometryTwips() const override { return {}; }
    void setBusyPointer(bool) override {}
    QWidget* ownerWidget() const override { return nullptr; }

private:
    SharedState m_state;
};

MainWindowAccess*& installed()
{
    static MainWindowAccess* window = nullptr;
    return window;
}

} // namespace

MainWindowAccess& mainWindow()
{
    static NoMainWindow none;
    MainWindowAccess* window = installed();
    return window ? *window : none;
}

// Does not take ownership: the window must stay alive while it is installed. Passing null brings
// back the fallback, whose state is separate from that of the window.
void setMainWindow(MainWindowAccess* window)
{
    installed() = window;
}

} // namespace kalvento
