#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPoint;
class QStatusBar;
class QToolBar;
class QWidget;

namespace kalvento {

class StatusPane;

// The command-bar kit of the main window: the menu bar, named toolbars, key
// bindings, popups and the status bar of panes with ids, their visual theme
// and the storage of their layout. Every control is a QAction that carries
// its command id (data()); executing one raises execute(id). What the bars
// hold is built by the program through this kit.
class CommandBars final : public QObject {
    Q_OBJECT

public:
    enum class ControlKind { Button = 1, Popup = 10 };
    // How a toolbar button shows itself; IconAndCaption is the kit's style 3.
    enum class ButtonStyle { Automatic = 0, Caption = 1, Icon = 2, IconAndCaption = 3 };
    // Accelerator modifier flags, as the key bindings are given.
    static constexpr int ModShift = 4;
    static constexpr int ModControl = 8;
    static constexpr int ModAlt = 16;

    explicit CommandBars(QMainWindow* window);

    QMainWindow* window() const { return m_window; }
    QMenuBar* menuBar() const;

    // Appends a control to a bar (the menu bar, a popup's menu or a toolbar).
    // A popup's own bar is the returned action's menu(). The control takes
    // the icon of its id from the image list, when the list holds one.
    QAction* add(QWidget* bar, ControlKind kind, int id, const QString& caption);
    // A separator before the control; one before the first control of a bar
    // shows nothing.
    void setBeginGroup(QAction* control, bool beginGroup);
    void setStyle(QAction* control, ButtonStyle style);
    static void setCategory(QAction* control, const QString& category);
    static int idOf(const QAction* control);

    // A toolbar docked at the top, named (objectName and title) `name`.
    QToolBar* addToolBar(const QString& name);
    QToolBar* toolBar(const QString& name) const;
    QList<QToolBar*> toolBars() const;

    // Ctrl (ModControl), Shift and Alt flags and the key's character code
    // ("A" is 65) run `id`.
    QAction* addKeyBinding(int modifiers, int key, int id);
    QList<QAction*> keyBindings() const { return m_keys; }

    // The image list: the icon of a command id (a null icon for none). Every
    // control, those already built included, shows the icon of its id.
    using ImageList = std::function<QIcon(int id)>;
    void setImageList(ImageList images);
    // Menu items show their tooltips as well.
    void setShowMenuTooltips(bool show);

    // A popup menu built anew by the caller and shown at a screen position;
    // its chosen control is executed like any other.
    QMenu* createPopupBar();
    void showPopupBar(QMenu* popup, const QPoint& globalPosition);

    // The status bar and its panes. Pane 0 stretches over the free width.
    QStatusBar* statusBar() const;
    void showStatusBar(bool visible);
    StatusPane* addPane(int id);
    StatusPane* findPane(int id) const;
    QList<StatusPane*> panes() const { return m_panes; }
    void setIdleText(const QString& text);
    // The lock-key panes show "CAP", "NUM" and "SCRL" while their key is on.
    void refreshLockKeyPanes();

    // Every control built so far (popups, menu items, toolbar buttons, key
    // bindings), in the order they were added.
    QList<QAction*> controls() const { return m_controls; }
    QList<QAction*> findControls(int id) const;

    // The visual theme 0 to 5; another number means the default theme.
    void setVisualTheme(int number);
    int visualTheme() const { return m_theme; }
    // The command bars' colour number 30: the current theme's colour (0xRRGGBB).
    quint32 themeColor() const;

    // The toolbars' layout under HKEY_CURRENT_USER\Software\<company>\<product>\<section>;
    // storing also writes the number `Bars` of sub-key "Layout-Summary".
    void saveCommandBars(const QString& company, const QString& product, const QString& section);
    void loadCommandBars(const QString& company, const QString& product, const QString& section);
    // The layout as it would be stored now.
    QByteArray layoutState() const;

    // Raises update for every control, as the kit does before it shows them.
    void updateControls();

Q_SIGNALS:
    void execute(int id);
    // Asks for a control's current state (check mark) before it is shown.
    void update(QAction* control);
    void paneDoubleClicked(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillToolbarList(QMenu* menu);
    QAction* newControl(int id, const QString& caption, QObject* owner);

    QMainWindow* m_window;
    QList<QAction*> m_controls;
    QList<QAction*> m_keys;
    QList<QToolBar*> m_toolBars;
    QList<StatusPane*> m_panes;
    ImageList m_images;
    bool m_showMenuTooltips = false;
    int m_theme = -1;
};

} // namespace kalvento
