/*
 * Builds the main window's menus, toolbars, key bindings and status panes on top of Qt's own
 * widgets and routes their commands through one pair of signals. Controls carry a command id as
 * their data; triggering a plain control emits execute(id) and then asks for fresh states through
 * update(). Lasting controls are listed in m_controls, which icon changes, searches and updates
 * walk through, while those placed directly on a one-use popup belong to that popup. Lock-key
 * panes are refreshed from an event filter, not from the commands.
 */
#include "shell/commandbars/CommandBars.h"

#include "shell/commandbars/CommandIds.h"
#include "shell/commandbars/LockKeys.h"
#include "shell/commandbars/StatusPane.h"
#include "shell/commandbars/VisualThemes.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// Dynamic properties keep these facts on the Qt object itself, so they disappear with it and need
// no table here.
const char* const SeparatorProperty = "kalventoSeparator";
const char* const CategoryProperty = "kalventoCategory";
const char* const TemporaryProperty = "kalventoTemporary"; // a popup built for one use

// The widths of the panes, in pixels.
int paneWidth(int id)
{
    switch (id) {
    case PaneId::Message:
        return 100;
    case PaneId::SettingsFile:
    case PaneId::WordList:
        return 400;
    default:
        return 40;
    }
}

bool isLockKeyPane(int id)
{
    return id == PaneId::CapsLock || id == PaneId::NumLock || id == PaneId::ScrollLock;
}

QString lockKeyName(int id)
{
    switch (id) {
    case PaneId::CapsLock:
        return u"Caps Lock"_s;
    case PaneId::NumLock:
        return u"Num Lock"_s;
    // addPane() asks for a name after isLockKeyPane() has agreed, so what remains here is Scroll
    // Lock.
    default:
        return u"Scroll Lock"_s;
    }
}

Qt::ToolButtonStyle qtButtonStyle(CommandBars::ButtonStyle style)
{
    switch (style) {
    case CommandBars::ButtonStyle::Caption:
        return Qt::ToolButtonTextOnly;
    case CommandBars::ButtonStyle::Icon:
        return Qt::ToolButtonIconOnly;
    case CommandBars::ButtonStyle::IconAndCaption:
        return Qt::ToolButtonTextBesideIcon;
    case CommandBars::ButtonStyle::Automatic:
        break;
    }
    return Qt::ToolButtonIconOnly; // a control without an icon shows its caption
}

} // namespace

// The window is also the parent, so the kit is destroyed with it and Qt then drops the event
// filters.
CommandBars::CommandBars(QMainWindow* window) : QObject(window), m_window(window)
{
    setObjectName(u"CommandBars"_s);
    // The lock keys change the indicator panes wherever the focus is.
    m_window->installEventFilter(this);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

QMenuBar* CommandBars::menuBar() const
{
    return m_window->menuBar();
}

// The owner decides how long the action lives. The id is captured by value, so a later change of
// the action's data does not change which command it runs.
QAction* CommandBars::newControl(int id, const QString& caption, QObject* owner)
{
    auto* control = new QAction(caption, owner);
    control->setData(id);
    if (m_images)
        control->setIcon(m_images(id));
    connect(control, &QAction::triggered, this, [this, id] {
        Q_EMIT execute(id);
        // A command may change what other controls should show, so their states are asked for
        // again once the handlers have run.
        updateControls();
    });
    return control;
}

QAction* CommandBars::add(QWidget* bar, ControlKind kind, int id, const QString& caption)
{
    // The controls of a popup built for one use live and die with it.
    const bool temporary = bar->property(TemporaryProperty).toBool();
    QAction* control = nullptr;
    if (kind == ControlKind::Popup) {
        // A popup's control is the menu's own action and does not pass through newControl(). It
        // therefore has no icon from the image list and emits no execute() when it opens.
        auto* menu = new QMenu(caption, bar);
        menu->setToolTipsVisible(m_showMenuTooltips);
        control = menu->menuAction();
        control->setData(id);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            // The toolbar entries go in first, so that the loop below asks for their state as
            // well.
            fillToolbarList(menu);
            for (QAction* item : menu->actions())
                Q_EMIT update(item);
        });
    } else {
        control = newControl(id, caption, temporary ? static_cast<QObject*>(bar) : m_window);
    }
    // m_controls holds plain pointers. The actions of a one-use popup are deleted with it, so
    // listing them would leave dangling pointers for updateControls().
    if (!temporary)
        m_controls.append(control);
    bar->addAction(control);
    return control;
}

void CommandBars::setBeginGroup(QAction* control, bool beginGroup)
{
    auto* separator = control->property(SeparatorProperty).value<QAction*>();
    // The separator remembered on the control tells whether a group already begins here, so a
    // repeated call adds no second line.
    if (beginGroup == (separator != nullptr))
        return;
    // The control must already be on a bar. Of several bars, the first one it was added to gets
    // the separator.
    const QList<QObject*> bars = control->associatedObjects();
    QWidget* bar = bars.isEmpty() ? nullptr : qobject_cast<QWidget*>(bars.first());
    if (!bar)
        return;
    if (!beginGroup) {
        bar->removeAction(separator);
        separator->deleteLater();
        control->setProperty(SeparatorProperty, QVariant());
        return;
    }
    // Nothing separates the first control of a bar from what lies before it.
    if (bar->actions().value(0) == control && !qobject_cast<QMenu*>(bar))
        return;
    // The control owns its separator, so deleting the control removes the line too. A separator at
    // the top of a menu is allowed, because QMenu collapses leading separators when it shows them.
    separator = new QAction(control);
    separator->setSeparator(true);
    bar->insertAction(control, separator);
    control->setProperty(SeparatorProperty, QVariant::fromValue(separator));
}

void CommandBars::setStyle(QAction* control, ButtonStyle style)
{
    // A toolbar creates the button when the action is added to it, so the style can be set just
    // after add(). Menus have no such button and are passed over.
    for (QObject* bar : control->associatedObjects()) {
        if (auto* toolBar = qobject_cast<QToolBar*>(bar)) {
            if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(control)))
                button->setToolButtonStyle(qtButtonStyle(style));
        }
    }
}

void CommandBars::setCategory(QAction* control, const QString& category)
{
    control->setProperty(CategoryProperty, category);
}

int CommandBars::idOf(const QAction* control)
{
    return control ? control->data().toInt() : 0;
}

QToolBar* CommandBars::addToolBar(const QString& name)
{
    auto* bar = new QToolBar(name, m_window);
    // saveState() and restoreState() recognise toolbars by object name, and toolBar() searches by
    // it. Names must therefore be unique and stay the same between runs, or a stored layout no
    // longer finds its bar.
    bar->setObjectName(name);
    bar->setAccessibleName(name);
    bar->setToolButtonStyle(qtButtonStyle(ButtonStyle::Automatic));
    m_window->addToolBar(Qt::TopToolBarArea, bar);
    m_toolBars.append(bar);
    return bar;
}

QToolBar* CommandBars::toolBar(const QString& name) const
{
    for (QToolBar* bar : m_toolBars) {
        if (bar->objectName() == name)
            return bar;
    }
    return nullptr;
}

QList<QToolBar*> CommandBars::toolBars() const
{
    return m_toolBars;
}

QAction* CommandBars::addKeyBinding(int modifiers, int key, int id)
{
    Qt::KeyboardModifiers qtModifiers;
    // The flags combine by bit: 12 is ModControl (8) plus ModShift (4), so with key 65 it binds
    // Ctrl+Shift+A.
    if (modifiers & ModControl)
        qtModifiers |= Qt::ControlModifier;
    if (modifiers & ModShift)
        qtModifiers |= Qt::ShiftModifier;
    if (modifiers & ModAlt)
        qtModifiers |= Qt::AltModifier;
    // The character codes of letters and digits are Qt's key codes as well.
    const QKeyCombination combination(qtModifiers, Qt::Key(key));
    // A binding is a separate action without a caption, even when a menu item has the same id.
    // Adding it to the window below is what makes its shortcut work.
    QAction* binding = newControl(id, QString(), m_window);
    m_controls.append(binding);
    binding->setShortcut(QKeySequence(combination));
    binding->setShortcutContext(Qt::WindowShortcut);
    m_window->addAction(binding);
    m_keys.append(binding);
    return binding;
}

void CommandBars::setImageList(ImageList images)
{
    m_images = std::move(images);
    for (QAction* control : m_controls) {
        // Controls that open a menu are skipped, just as add() gives them no icon. An empty image
        // list clears the icons of the others.
        if (!control->menu())
            control->setIcon(m_images ? m_images(idOf(control)) : QIcon());
    }
}

void CommandBars::setShowMenuTooltips(bool show)
{
    m_showMenuTooltips = show;
    for (QMenu* menu : m_window->findChildren<QMenu*>())
        menu->setToolTipsVisible(show);
}

// The toolbar list takes the place of the controls that carry its id: one
// checkable entry per toolbar, which shows or hides it.
void CommandBars::fillToolbarList(QMenu* menu)
{
    QList<QAction*> placeholders;
    for (QAction* item : menu->actions()) {
        // The inserted entries carry the same id as the placeholder. Being checkable sets them
        // apart, so the next opening does not take them for placeholders.
        if (idOf(item) == CommandId::ToolbarList && !item->isCheckable())
            placeholders.append(item);
    }
    for (QAction* placeholder : placeholders) {
        // The placeholder is hidden rather than removed, because it marks where entries go. A
        // toolbar added later is inserted before it, after those already listed.
        placeholder->setVisible(false);
        for (QToolBar* bar : m_toolBars) {
            QAction* entry = bar->toggleViewAction();
            if (menu->actions().contains(entry))
                continue;
            entry->setData(CommandId::ToolbarList);
            menu->insertAction(placeholder, entry);
            // Qt's toggle action shows or hides the toolbar by itself; this signal tells the
            // program that it happened.
            connect(entry, &QAction::triggered, this,
                    [this] { Q_EMIT execute(CommandId::ToolbarList); });
        }
    }
}

QMenu* CommandBars::createPopupBar()
{
    auto* popup = new QMenu(m_window);
    // Qt deletes the menu once it closes, so callers must not keep the pointer after showing it.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setProperty(TemporaryProperty, true);
    popup->setToolTipsVisible(m_showMenuTooltips);
    return popup;
}

void CommandBars::showPopupBar(QMenu* popup, const QPoint& globalPosition)
{
    // Controls placed directly on this popup are not in m_controls, so updateControls() does not
    // reach them and their state is asked for here. popup() then returns at once, without waiting
    // for a choice.
    for (QAction* item : popup->actions())
        Q_EMIT update(item);
    popup->popup(globalPosition);
}

QStatusBar* CommandBars::statusBar() const
{
    return m_window->statusBar();
}

void CommandBars::showStatusBar(bool visible)
{
    statusBar()->setVisible(visible);
}

StatusPane* CommandBars::addPane(int id)
{
    auto* pane = new StatusPane(id, paneWidth(id), statusBar());
    if (id == PaneId::Message) {
        // Lifting the maximum lets stretch factor 1 take the free width. The other panes are
        // permanent widgets, which stay at the right and are not covered by temporary messages.
        pane->setMaximumWidth(QWIDGETSIZE_MAX);
        statusBar()->addWidget(pane, 1);
    } else {
        statusBar()->addPermanentWidget(pane);
    }
    if (isLockKeyPane(id)) {
        pane->setAlignment(Qt::AlignCenter);
        pane->setAccessibleName(lockKeyName(id));
    }
    connect(pane, &StatusPane::doubleClicked, this, &CommandBars::paneDoubleClicked);
    m_panes.append(pane);
    // A new lock-key pane shows the current state at once instead of waiting for the next key.
    refreshLockKeyPanes();
    return pane;
}

StatusPane* CommandBars::findPane(int id) const
{
    for (StatusPane* pane : m_panes) {
        if (pane->id() == id)
            return pane;
    }
    return nullptr;
}

// The text is a temporary message without a time limit. It hides panes added with addWidget(),
// such as the message pane, until an empty text clears it.
void CommandBars::setIdleText(const QString& text)
{
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text);
}

void CommandBars::refreshLockKeyPanes()
{
    // The state is read afresh instead of being toggled per key, so changes made while another
    // program had the focus are picked up. Panes that were not added are skipped.
    const LockKeys keys = readLockKeys();
    const auto show = [this](int id, bool on, const QString& text) {
        if (StatusPane* pane = findPane(id))
            pane->setText(on ? text : QString());
    };
    show(PaneId::CapsLock, keys.capsLock, u"CAP"_s);
    show(PaneId::NumLock, keys.numLock, u"NUM"_s);
    show(PaneId::ScrollLock, keys.scrollLock, u"SCRL"_s);
}

QList<QAction*> CommandBars::findControls(int id) const
{
    QList<QAction*> found;
    for (QAction* control : m_controls) {
        if (idOf(control) == id)
            found.append(control);
    }
    return found;
}

void CommandBars::setVisualTheme(int number)
{
    // The number of the theme found is stored, not the one asked for, so visualTheme() reports
    // what is applied. The qualified name is needed because the member of the same name hides the
    // free function.
    m_theme = kalvento::visualTheme(number).number;
    applyVisualTheme(m_window, m_theme);
    updateControls();
}

quint32 CommandBars::themeColor() const
{
    return kalvento::visualTheme(m_theme).backColor;
}

void CommandBars::updateControls()
{
    for (QAction* control : m_controls)
        Q_EMIT update(control);
}

// This filter just watches: events go on to their receiver.
bool CommandBars::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && watched == m_window) {
        refreshLockKeyPanes();
    } else if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            refreshLockKeyPanes();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kalvento
