/*
 * Creates progress windows through an installed factory, or else one that ignores what it is told,
 * so jobs run the same code with or without a display.
 */
#include "engine/seams/ProgressWindow.h"

namespace kalvento {

namespace {

class SilentProgressWindow final : public ProgressWindow {
public:
    void setLine(int, const QString&) override {}
    void setBarMaximum(int, int) override {}
    void setBarValue(int, int) override {}
    void setTextLineVisible(bool) override {}
    // A fixed size for the placement arithmetic, which takes half of each side: 4927.5 and 1050.
    QSizeF sizeTwips() const override { return {9855, 2100}; }
    void moveTwips(double, double) override {}
    void show() override {}
    void repaint() override {}
    void close() override {}
};

ProgressWindowFactory& progressFactory()
{
    static ProgressWindowFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<ProgressWindow> createProgressWindow()
{
    if (const auto& factory = progressFactory())
        return factory();
    return std::make_unique<SilentProgressWindow>();
}

// Affects later windows only; an empty factory brings back the silent one.
void setProgressWindowFactory(ProgressWindowFactory factory)
{
    progressFactory() = std::move(factory);
}

} // namespace kalvento
