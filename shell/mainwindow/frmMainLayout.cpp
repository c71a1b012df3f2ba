#include "shell/mainwindow/frmMain.h"

#include "shell/filelist/DrawingList.h"
#include "shell/filelist/FolderPane.h"
#include "shell/mainwindow/SplitterHandle.h"

#include "forms/Twips.h"

#include <QFrame>

namespace kalvento {

namespace {

// Each property is set on its own: a value the control cannot take (a
// negative width or height) is skipped and the control keeps what it had.
struct TwipsPlacer {
    QWidget* control;
    QRectF place;

    explicit TwipsPlacer(QWidget* c) : control(c), place(frmMain::twipsGeometry(c)) {}
    TwipsPlacer& left(double v)
    {
        place.moveLeft(v);
        return *this;
    }
    TwipsPlacer& top(double v)
    {
        place.moveTop(v);
        return *this;
    }
    TwipsPlacer& width(double v)
    {
        if (v >= 0)
            place.setWidth(v);
        return *this;
    }
    TwipsPlacer& height(double v)
    {
        if (v >= 0)
            place.setHeight(v);
        return *this;
    }
    void apply() const
    {
        control->setGeometry(twipsToPixels(place.left()), twipsToPixels(place.top()),
                             twipsToPixels(place.width()), twipsToPixels(place.height()));
    }
};

} // namespace

void frmMain::ArrangeControls()
{
    // The free client area between the command bars.
    const double L = 0;
    const double T = 0;
    const double R = pixelsToTwips(m_client->width());
    const double B = pixelsToTwips(m_client->height());

    // The splitter spans the frame's whole height, whatever its top.
    const QRectF pane = twipsGeometry(m_folderPane);
    const QRectF frame = twipsGeometry(m_fraFileSelection);
    const double splitterHeight = 4 * frame.height();
    TwipsPlacer(m_picDrag)
        .left(pane.left() + pane.width())
        .height(splitterHeight)
        .top(frame.top() - 0.25 * splitterHeight)
        .apply();
    QPalette splitterColors = m_picDrag->palette();
    splitterColors.setColor(QPalette::WindowText, palette().color(QPalette::Window));
    m_picDrag->setPalette(splitterColors);

    TwipsPlacer(m_fraFileSelection).left(L).width(R - L - 60).height(B - T - 60).top(T).apply();

    const double frameHeight = twipsGeometry(m_fraFileSelection).height();
    TwipsPlacer(m_folderPane).height(frameHeight - 240).top(120).apply();

    const QRectF splitter = twipsGeometry(m_picDrag);
    const QRectF placedPane = twipsGeometry(m_folderPane);
    const double listLeft = splitter.left() + splitter.width();
    TwipsPlacer(m_fgFiles)
        .left(listLeft)
        .width(pixelsToTwips(width()) - listLeft - 240 - L)
        .top(placedPane.top())
        .height(placedPane.height())
        .apply();
}

void frmMain::FolderView_DragDrop(double x)
{
    if (m_picDrag->text() == QLatin1String("H"))
        TwipsPlacer(m_folderPane).width(x > 0 ? x : 5).apply();
    ArrangeControls();
}

void frmMain::fgFiles_DragDrop(double x)
{
    const QRectF pane = twipsGeometry(m_folderPane);
    TwipsPlacer(m_folderPane).width(pane.left() + pane.width() + x).apply();
    ArrangeControls();
}

// The splitter was dropped: on the folder pane or the drawing list it moves,
// anywhere else nothing changes.
void frmMain::splitterDropped(const QPoint& globalPosition)
{
    const QPoint onPane = m_folderPane->mapFromGlobal(globalPosition);
    if (m_folderPane->rect().contains(onPane))
        return FolderView_DragDrop(pixelsToTwips(onPane.x()));
    const QPoint onList = m_fgFiles->mapFromGlobal(globalPosition);
    if (m_fgFiles->rect().contains(onList))
        return fgFiles_DragDrop(pixelsToTwips(onList.x()));
}

} // namespace kalvento
