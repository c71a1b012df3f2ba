#pragma once

#include <QLabel>

namespace kalvento {

// A label that acts as a link. A click label reports a click of the left
// button (pressed and released over it); a release label reports the release
// of any mouse button over it.
class LinkLabel final : public QLabel {
    Q_OBJECT

public:
    enum class Trigger { Click, AnyButtonRelease };

    LinkLabel(Trigger trigger, QWidget* parent = nullptr);

Q_SIGNALS:
    void activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Trigger m_trigger;
    bool m_leftPressed = false;
};

} // namespace kalvento
