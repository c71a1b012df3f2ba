#pragma once

#include <QLabel>

class QRubberBand;

namespace kalvento {

// The splitter picDrag: a thin label between the folder pane and the drawing
// list. Pressing the left button on it starts a drag that shows the
// splitter's outline while the mouse moves; releasing the button drops it,
// and the window decides by the control under the drop point what changes.
class SplitterHandle final : public QLabel {
    Q_OBJECT

public:
    explicit SplitterHandle(QWidget* parent = nullptr);

    bool isDragging() const { return m_dragging; }

Q_SIGNALS:
    void dropped(const QPoint& globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showOutline(const QPoint& globalPosition);

    QRubberBand* m_outline = nullptr;
    bool m_dragging = false;
};

} // namespace kalvento
