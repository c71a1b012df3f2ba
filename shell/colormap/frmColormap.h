#pragma once

#include <QDialog>

namespace kalvento {

class ColorPicture;

// The colour palette: a borderless window, kept out of the task bar, that
// shows the CAD colour index as a grid of cells. Releasing any mouse button
// over the picture chooses the cell under the release point: the colour
// number and its screen colour go to shared().NewColorIndex and
// shared().NewColorRGB and the palette closes. Losing the focus closes it
// without a choice. Each time it becomes active it places itself next to its
// owner's colour button (the owner's children "fraOptions" and "cmdColor").
class frmColormap final : public QDialog {
    Q_OBJECT

public:
    explicit frmColormap(QWidget* owner);
    ~frmColormap() override;

    // Event handlers; the window calls them, and tests may call them directly.
    void Form_Activate();
    void Form_Deactivate();
    void imgColors_MouseUp(Qt::MouseButton button, QPointF twips);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ColorPicture* m_imgColors = nullptr;
};

} // namespace kalvento
