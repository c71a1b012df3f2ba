/*
 * Builds the main window's controls, answers the engine's queries about them and turns Qt's window
 * events into layout runs. The constructor creates the controls and commands; Form_Load, which
 * loadMainWindow calls next, applies the stored settings and registers the window. Resizing the
 * window or its client area, or changing the window state, leads to ArrangeControls, which is
 * skipped while the window is minimised. A close is refused while a job runs and otherwise goes
 * through Form_Unload.
 */
#include "shell/mainwindow/frmMain.h"

#include "shell/commandbars/CommandBars.h"
#include "shell/commandbars/StatusPane.h"
#include "shell/filelist/DrawingList.h"
#include "shell/filelist/FolderPane.h"
#include "shell/icons/CommandIcons.h"
#include "shell/mainwindow/SplitterHandle.h"

#include "engine/state/JobGuard.h"
#include "forms/FormFont.h"
#include "forms/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace kalvento {

// The state starts as what was set before the window existed (the debug
// switch of the start-up).
frmMain::frmMain(QWidget* parent) : QMainWindow(parent), m_state(shared())
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"VORX Kalvento"_s);
    // A twip is 1/1440 inch, so at 96 dots per inch this is 654 by 436 pixels. Qt holds back the
    // resize event of a hidden window, so Form_Resize does not run here, before the controls
    // exist.
    resize(twipsToPixels(9810), twipsToPixels(6540));
    createControls();
    defineCommands();
}

frmMain::~frmMain()
{
    // Form_Unload also withdraws the window; this covers one destroyed without being closed. The
    // comparison keeps another window's registration intact.
    if (&mainWindow() == this)
        setMainWindow(nullptr);
    if (&statusPanes() == this)
        setStatusPanes(nullptr);
}

void frmMain::createControls()
{
    m_commandBars = new CommandBars(this);
    connect(m_commandBars, &CommandBars::execute, this, &frmMain::CommandBars_Execute);
    connect(m_commandBars, &CommandBars::update, this, &frmMain::CommandBars_Update);
    connect(m_commandBars, &CommandBars::paneDoubleClicked, this, &frmMain::StatusBar_PaneDblClick);

    // The client area between the command bars; its controls are placed by hand.
    m_client = new QWidget(this);
    m_client->setObjectName(u"clientArea"_s);
    m_client->setFont(formFont());
    // A toolbar that appears or moves can resize the client area while the window keeps its size,
    // so resizeEvent alone would miss it.
    m_client->installEventFilter(this);
    setCentralWidget(m_client);

    m_fraFileSelection = new QFrame(m_client);
    m_fraFileSelection->setObjectName(u"fraFileSelection"_s);
    m_fraFileSelection->setAccessibleName(u"fraFileSelection"_s);
    m_fraFileSelection->setAutoFillBackground(true);
    placeTwips(m_fraFileSelection, {0, 120, 9495, 3015});
    // Stays hidden until Form_Load has applied the stored sizes.
    m_fraFileSelection->hide();

    m_folderPane = createFolderPane(m_fraFileSelection);
    placeTwips(m_folderPane, m_folderPane->designGeometryTwips());
    connect(m_folderPane, &FolderPane::folderChanged, this, &frmMain::FolderView_FolderChanged);

    m_picDrag = new SplitterHandle(m_fraFileSelection);
    // Only the width of 60 lasts: ArrangeControls sets the left edge, top and height anew.
    placeTwips(m_picDrag, {2580, 120, 60, 25005});
    connect(m_picDrag, &SplitterHandle::dropped, this, &frmMain::splitterDropped);

    m_fgFiles = new DrawingList(m_fraFileSelection);
    placeTwips(m_fgFiles, {2880, 120, 6615, 2295});
    connect(m_fgFiles, &DrawingList::popupRequested, this, &frmMain::fgFiles_MouseUp);

    // Never laid out: it keeps the folder path that FolderView_FolderChanged writes and the
    // FillFileList without arguments reads back.
    m_lblPath = new QLabel(m_client);
    m_lblPath->setObjectName(u"lblPath"_s);
    m_lblPath->hide();
}

QRectF frmMain::twipsGeometry(const QWidget* control)
{
    const QRect pixels = control->geometry();
    return {pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y()), pixelsToTwips(pixels.width()),
            pixelsToTwips(pixels.height())};
}

SharedState& frmMain::sharedState()
{
    return m_state;
}

int frmMain::fileGridRows() const
{
    return m_fgFiles->gridRows();
}

QVector<int> frmMain::selectedFileRows() const
{
    return m_fgFiles->selectedGridRows();
}

QString frmMain::fileGridText(int row, int column) const
{
    return m_fgFiles->gridText(row, column);
}

QRectF frmMain::geometryTwips() const
{
    // Unlike geometry(), the frame geometry includes the title bar and borders.
    const QRect frame = frameGeometry();
    return {pixelsToTwips(frame.x()), pixelsToTwips(frame.y()), pixelsToTwips(frame.width()),
            pixelsToTwips(frame.height())};
}

void frmMain::setBusyPointer(bool busy)
{
    // Calls do not nest: one false ends the wait pointer, however many times true was passed
    // before.
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

QWidget* frmMain::ownerWidget() const
{
    return const_cast<frmMain*>(this);
}

void frmMain::setPaneText(int paneId, const QString& text)
{
    if (StatusPane* pane = m_commandBars->findPane(paneId))
        pane->setText(text);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // A running job still uses this window.
    if (isJobRunning())
        return event->ignore();
    // The settings are read from the live controls, so this must run before the accepted close
    // lets Qt delete the window.
    Form_Unload();
    event->accept();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Coming back from the minimised state lays the window out anew.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has set the new size before it delivers this event, so the layout reads current values.
    // The event is passed on, not consumed.
    if (watched == m_client && event->type() == QEvent::Resize)
        CommandBars_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::Form_Resize()
{
    if (!isMinimized())
        ArrangeControls();
}

// The command bars changed the free client area (a toolbar shown, hidden or
// moved). A minimised window has nothing to lay out.
void frmMain::CommandBars_Resize()
{
    if (!isMinimized())
        ArrangeControls();
}

frmMain* loadMainWindow()
{
    auto* window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    return window;
}

} // namespace kalvento
