/*
 * Runs the palette window: it places itself beside its owner's colour button, waits for a click in
 * the picture, and leaves the choice in the shared state. A click goes from ColorPicture through
 * paletteCellAt() to the two colour lookups and ends in accept(), while losing activation ends in
 * reject(). Callers tell the two apart by the dialog's result.
 */
#include "shell/colormap/frmColormap.h"

#include "engine/state/SharedState.h"
#include "forms/Twips.h"
#include "shell/colormap/AciColors.h"
#include "shell/colormap/ColorPicture.h"
#include "shell/colormap/PaletteGrid.h"

#include <QEvent>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

constexpr int kFormWidth = 5430;
constexpr int kFormHeight = 1875;

QPointF topLeftTwips(const QPoint& pixels)
{
    return {pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y())};
}

// A named child's place in its parent, in twips; (0, 0) when there is none.
QPointF childTopLeftTwips(const QWidget* owner, const QString& name)
{
    const QWidget* child = owner->findChild<QWidget*>(name);
    return child ? topLeftTwips(child->pos()) : QPointF();
}

} // namespace

frmColormap::frmColormap(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(u"frmColormap"_s);
    setAccessibleName(objectName());
    setFixedSize(twipsToPixels(kFormWidth), twipsToPixels(kFormHeight));

    m_imgColors = new ColorPicture(this);
    m_imgColors->setObjectName(u"imgColors"_s);
    m_imgColors->setAccessibleName(m_imgColors->objectName());
    // The form's size is fixed above, so the picture is fitted once and needs no layout.
    m_imgColors->setGeometry(rect());
    connect(m_imgColors, &ColorPicture::mouseReleased, this, &frmColormap::imgColors_MouseUp);
}

frmColormap::~frmColormap() = default;

bool frmColormap::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    else if (event->type() == QEvent::WindowDeactivate)
        Form_Deactivate();
    return QDialog::event(event);
}

void frmColormap::showEvent(QShowEvent* event)
{
    // Placed before it appears too, so that it is never first seen centred
    // on its owner, where a dialog opens by default.
    Form_Activate();
    QDialog::showEvent(event);
}

void frmColormap::Form_Activate()
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return;
    // pos() is relative to a widget's own parent, so the three positions add up to a screen
    // position when the button sits directly in the frame and the frame directly in the owner.
    const QPointF place =
        paletteTopLeft(topLeftTwips(owner->pos()), childTopLeftTwips(owner, u"fraOptions"_s),
                       childTopLeftTwips(owner, u"cmdColor"_s),
                       QSizeF(pixelsToTwips(width()), pixelsToTwips(height())));
    move(twipsToPixels(place.x()), twipsToPixels(place.y()));
}

// accept() hides the window, which can itself bring a deactivation. The visibility test keeps that
// late event from turning a choice into a rejection.
void frmColormap::Form_Deactivate()
{
    // Switching away closes the palette without a choice.
    if (isVisible())
        reject();
}

void frmColormap::imgColors_MouseUp(Qt::MouseButton, QPointF twips)
{
    // paletteCellAt() limits row and column to one beyond the grid, so a release far outside the
    // picture still fits the narrowing to qint16.
    const PaletteCell cell = paletteCellAt(twips);
    const auto row = static_cast<qint16>(cell.row);
    const auto column = static_cast<qint16>(cell.column);
    // Both values are stored before accept(), so code that reacts to the dialog's acceptance finds
    // the new choice. A cell without a colour is accepted too, with whatever the lookups return
    // for it.
    shared().NewColorRGB = GetRGBColor(row, column);
    shared().NewColorIndex = ColorIndexFromPoint(row, column);
    accept();
}

} // namespace kalvento
