#pragma once

#include <QWidget>

namespace kalvento {

// The about box's separator: a grey line one pixel high over a white line two
// pixels high, which looks cut into the form. The two lines may end at
// different places; both start at the widget's left edge.
class EtchedLine final : public QWidget {
    Q_OBJECT

public:
    EtchedLine(int greyLength, int whiteLength, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_greyLength;
    int m_whiteLength;
};

} // namespace kalvento
