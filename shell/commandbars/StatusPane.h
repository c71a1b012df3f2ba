#pragma once

#include <QIcon>
#include <QLabel>

namespace kalvento {

// One pane of the status bar: a label of fixed width with an optional icon at
// its left. Its text is the whole text (a screen reader reads all of it); what
// does not fit is cut off at the right with an ellipsis on the screen only.
class StatusPane final : public QLabel {
    Q_OBJECT

public:
    StatusPane(int id, int width, QWidget* parent = nullptr);

    int id() const { return m_id; }
    void setIcon(const QIcon& icon);
    QIcon icon() const { return m_icon; }
    // The pane's width in pixels (less when the status bar is too narrow).
    void setWidth(int width);
    int paneWidth() const { return m_width; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void doubleClicked(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_id;
    int m_width = 0;
    QIcon m_icon;
};

} // namespace kalvento
