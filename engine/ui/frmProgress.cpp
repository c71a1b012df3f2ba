#include "engine/ui/frmProgress.h"

#include "engine/state/BuildConstants.h"
#include "engine/state/SharedState.h"
#include "forms/FormColors.h"
#include "forms/FormFont.h"
#include "forms/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// Positions of the controls in twips; those inside the frame are relative to it.
struct ProgressLayout {
    int formWidth, formHeight;
    TwipsRect fra1, lbl1, bar1, lbl2, bar2, lbl3, bar3;
};

constexpr ProgressLayout standardLayout{
    9855,
    2100,
    {120, 120, 9615, 1815},
    {240, 240, 9135, 255},
    {240, 600, 9135, 320},
    {240, 960, 4455, 255},
    {240, 1245, 4455, 315},
    {5040, 960, 4335, 255},
    {5040, 1245, 4335, 320},
};

// The BricsCAD build's window has lower, evenly high bars.
constexpr ProgressLayout bricscadLayout{
    9855,
    2085,
    {120, 120, 9615, 1815},
    {240, 240, 9135, 255},
    {240, 600, 9135, 255},
    {240, 960, 4455, 255},
    {240, 1260, 4575, 255},
    {5040, 960, 4335, 255},
    {4920, 1260, 4455, 255},
};

} // namespace

frmProgress::frmProgress() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    createControls();
    Form_Load();
}

frmProgress::~frmProgress() = default;

void frmProgress::createControls()
{
    const ProgressLayout& layout =
        buildConstants().bricscadProgress ? bricscadLayout : standardLayout;

    setObjectName(u"frmProgress"_s);
    setWindowTitle(u"Förlopp ritningsbearbetning..."_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(formFont());
    setFixedSize(twipsToPixels(layout.formWidth), twipsToPixels(layout.formHeight));

    m_fra1 = new QGroupBox(this);
    m_fra1->setObjectName(u"fra1"_s);
    placeTwips(m_fra1, layout.fra1);

    const TwipsRect* labelBoxes[3] = {&layout.lbl1, &layout.lbl2, &layout.lbl3};
    const TwipsRect* barBoxes[3] = {&layout.bar1, &layout.bar2, &layout.bar3};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(m_fra1);
        label->setObjectName(u"lbl"_s + QString::number(i + 1));
        label->setFont(formFont(FormFontSize, true));
        // Line 1 stays on one line; the two narrower lines wrap.
        label->setWordWrap(i > 0);
        placeTwips(label, *labelBoxes[i]);
        m_lbl[i] = label;

        auto* progressBar = new QProgressBar(m_fra1);
        progressBar->setObjectName(u"ProgressBar"_s + QString::number(i + 1));
        progressBar->setRange(0, 100);
        progressBar->setValue(0);
        progressBar->setTextVisible(false);
        placeTwips(progressBar, *barBoxes[i]);
        m_progressBar[i] = progressBar;
    }
}

// Colouring: the form takes the theme colour; in the AutoCAD and IntelliCAD
// builds so does every control whose name does not begin with "PROGRESS"
// (upper case compared). Every other control keeps its design colour, set on
// it explicitly so that the form's colour does not show through; the bars
// draw their own background.
void frmProgress::Form_Load()
{
    const QColor design = palette().color(QPalette::Window);
    const QColor theme = QColor::fromRgb(shared().ThemeBackColor);
    const bool formOnly = buildConstants().bricscadProgress;

    setBackColor(this, theme);
    setAutoFillBackground(true);
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control->objectName().isEmpty())
            continue;
        const bool isBar = control->objectName().toUpper().startsWith(QStringLiteral("PROGRESS"));
        setBackColor(control, !isBar && !formOnly ? theme : design);
        if (!isBar)
            control->setAutoFillBackground(true);
    }
}

QLabel* frmProgress::line(int number) const
{
    return number >= 1 && number <= 3 ? m_lbl[number - 1] : nullptr;
}

QProgressBar* frmProgress::bar(int number) const
{
    return number >= 1 && number <= 3 ? m_progressBar[number - 1] : nullptr;
}

void frmProgress::setLine(int number, const QString& text)
{
    if (QLabel* label = line(number))
        label->setText(text);
}

void frmProgress::setBarMaximum(int number, int maximum)
{
    // A range of 0..0 would turn the bar into a busy indicator.
    QProgressBar* progressBar = bar(number);
    if (progressBar && maximum > 0)
        progressBar->setMaximum(maximum);
}

void frmProgress::setBarValue(int number, int value)
{
    QProgressBar* progressBar = bar(number);
    if (progressBar && value >= progressBar->minimum() && value <= progressBar->maximum())
        progressBar->setValue(value);
}

void frmProgress::setTextLineVisible(bool visible)
{
    m_lbl[2]->setVisible(visible);
    m_progressBar[2]->setVisible(visible);
}

QSizeF frmProgress::sizeTwips() const
{
    return {pixelsToTwips(width()), pixelsToTwips(height())};
}

void frmProgress::moveTwips(double left, double top)
{
    move(twipsToPixels(left), twipsToPixels(top));
}

} // namespace kalvento
