#pragma once

#include "engine/seams/MainWindowAccess.h"
#include "shell/StatusPanes.h"
#include "shell/commands/CommandDispatcher.h"

#include <QMainWindow>
#include <QRectF>

class QAction;
class QLabel;
class QFrame;

namespace kalvento {

class CommandBars;
class DrawingList;
class FolderPane;
class SplitterHandle;

// The program's main window: the command bars above and below, and between
// them the frame fraFileSelection with the folder pane, the splitter picDrag
// and the drawing list fgFiles. Loading it establishes the shared state that
// the engine reads (IniFilePath, WordListPath, ThemeBackColor, CurrentFolder)
// and installs it as the engine's main window; closing it stores its layout.
// Geometry arguments are in twips, relative to the control they name. It is
// also the status bar that the other windows write the current files to.
class frmMain final : public QMainWindow, public MainWindowAccess, public StatusPanes {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Loading, layout and closing.
    void Form_Load();
    void ArrangeControls();
    void RestoreMainWindowPlacement();
    void SaveMainWindowSettings();

    // The splitter's drops: X is where it was dropped, from the left edge of
    // the control it was dropped on.
    void FolderView_DragDrop(double x);
    void fgFiles_DragDrop(double x);

    // The drawing list and the folder pane.
    void FolderView_FolderChanged(const QString& folder);
    // Lists the folder that lblPath holds.
    void FillFileList();
    // Lists `folder` (a folder pane of its own hands its folder in here).
    void FillFileList(const QString& folder);
    void fgFiles_MouseUp(const QPoint& globalPosition);
    // The popup that a right click on the drawing list shows (built anew).
    QMenu* buildFilesPopup();

    // The command bars.
    void SetupCommandBars();
    void CommandBars_Update(QAction* control);
    void CommandBars_Execute(int id);
    void SaveTheme(int theme);
    void StatusBar_PaneDblClick(int pane);

    // Actions of the dispatcher (shell/commands).
    void SelectAllFiles();
    void DeselectAllFiles();
    void ChooseSettingsFile();
    void ChooseWordList();
    void ResetLayout();
    void ShowAboutBox();

    CommandDispatcher& dispatcher() { return m_dispatcher; }
    CommandBars* commandBars() const { return m_commandBars; }
    DrawingList* fgFiles() const { return m_fgFiles; }
    FolderPane* folderPane() const { return m_folderPane; }
    QFrame* fraFileSelection() const { return m_fraFileSelection; }
    SplitterHandle* picDrag() const { return m_picDrag; }
    QLabel* lblPath() const { return m_lblPath; }

    // Where a control lies, in twips, relative to its parent.
    static QRectF twipsGeometry(const QWidget* control);

    // MainWindowAccess
    SharedState& sharedState() override;
    int fileGridRows() const override;
    QVector<int> selectedFileRows() const override;
    QString fileGridText(int row, int column) const override;
    QRectF geometryTwips() const override;
    void setBusyPointer(bool busy) override;
    QWidget* ownerWidget() const override;

    // StatusPanes
    void setPaneText(int paneId, const QString& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void defineCommands();
    void Form_Resize();
    void CommandBars_Resize();
    void Form_Unload();
    void loadFormSettings();
    void applyThemeColor();
    QString startFolder();
    void splitterDropped(const QPoint& globalPosition);

    CommandBars* m_commandBars = nullptr;
    QWidget* m_client = nullptr;
    QFrame* m_fraFileSelection = nullptr;
    FolderPane* m_folderPane = nullptr;
    SplitterHandle* m_picDrag = nullptr;
    DrawingList* m_fgFiles = nullptr;
    QLabel* m_lblPath = nullptr;
    CommandDispatcher m_dispatcher;
    SharedState m_state;
    bool m_unloaded = false;
};

// Makes the main window and runs its load handler; the window deletes itself
// when it is closed. It is not shown yet.
frmMain* loadMainWindow();

} // namespace kalvento
