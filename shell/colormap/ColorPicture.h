#pragma once

#include <QFrame>
#include <QImage>

namespace kalvento {

// The palette picture control: a single-line border around the palette
// picture. It reports the release of any mouse button with the release point
// in twips, relative to the picture inside the border.
class ColorPicture final : public QFrame {
    Q_OBJECT

public:
    explicit ColorPicture(QWidget* parent = nullptr);

    // The release point of a pixel position inside the widget, as the release
    // handler reports it.
    QPointF twipsAt(QPointF widgetPosition) const;

Q_SIGNALS:
    void mouseReleased(Qt::MouseButton button, QPointF twips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    double m_pictureTwipsPerPixel = 0;
};

} // namespace kalvento
