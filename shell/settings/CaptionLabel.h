#pragma once

#include <QLabel>

namespace kalvento {

// A label that shows its text as the forms' labels always have: a carriage
// return on its own breaks the line, and "&&" shows one ampersand. The text
// itself stays exactly as it was set.
class CaptionLabel final : public QLabel {
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget* parent = nullptr);

    // The text as the label shows it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kalvento
