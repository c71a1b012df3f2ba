#pragma once

#include <QSizeF>
#include <QWidget>

class QGroupBox;
class QLabel;
class QProgressBar;

namespace kalvento {

// The progress window of the drawing jobs: a borderless top-level tool window
// without owner, three lines of text with a bar beneath each (1: drawings,
// 2: block references, 3: texts). It takes the theme colour when it is
// created, and the build constants choose its look. The jobs reach it through
// ProgressWindow (installEngineWindows()).
class frmProgress final : public QWidget {
    Q_OBJECT

public:
    frmProgress();
    ~frmProgress() override;

    // Lines and bars are numbered 1..3; other numbers are ignored.
    void setLine(int line, const QString& text);
    // A maximum not above 0 is refused and the bar keeps its previous one.
    void setBarMaximum(int bar, int maximum);
    // A value outside the bar's range is refused.
    void setBarValue(int bar, int value);
    void setTextLineVisible(bool visible);

    QSizeF sizeTwips() const;
    void moveTwips(double left, double top);

private:
    void createControls();
    void Form_Load();
    QLabel* line(int number) const;
    QProgressBar* bar(int number) const;

    QGroupBox* m_fra1 = nullptr;
    QLabel* m_lbl[3] = {nullptr, nullptr, nullptr};
    QProgressBar* m_progressBar[3] = {nullptr, nullptr, nullptr};
};

} // namespace kalvento
