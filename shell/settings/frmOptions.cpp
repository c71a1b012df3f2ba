#include "shell/settings/frmOptions.h"

#include "engine/settings/AppSettings.h"
#include "engine/settings/IniFile.h"
#include "engine/state/SharedState.h"
#include "forms/FormColors.h"
#include "forms/FormPlacement.h"
#include "platform/desktop/Desktop.h"
#include "shell/StatusPanes.h"
#include "shell/colormap/AciColors.h"
#include "shell/colormap/frmColormap.h"
#include "shell/settings/CaptionLabel.h"
#include "shell/settings/OptionsHelpTexts.h"
#include "shell/settings/SettingSwitches.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// The design size, which is also the smallest size the placement allows.
constexpr qint16 kDesignHeight = 6375;
constexpr qint16 kDesignWidth = 9495;

// Ask before replacing a file, the folder must exist, the file must exist,
// no read-only file, explorer style.
constexpr unsigned kSaveAsDialogFlags = 563202;

// The text boxes in the order in which they are filled and saved.
constexpr QLatin1String kTextKeys[] = {
    SettingsKey::BlockNameFilter, SettingsKey::StringPrefix, SettingsKey::TagFilter,
    SettingsKey::PageBlock,       SettingsKey::PageTag,      SettingsKey::MinLengthExport,
};

QString readSetting(QLatin1String key, const QString& file)
{
    return GetIniString(SettingsSection, key, file);
}

bool writeSetting(QLatin1String key, const QString& value, const QString& file)
{
    return WriteIniString(SettingsSection, key, value, file);
}

// A save that did not reach the file keeps the dialog open with what the user
// typed, instead of closing as if it had worked.
void reportSaveFailure(const QString& file, QWidget* owner)
{
    desktop::MessageBoxRequest box;
    box.text = u"Inställningarna kunde inte sparas i "_s + file + u'.';
    box.buttons = desktop::Buttons::Ok;
    box.icon = desktop::Icon::Critical;
    box.owner = owner;
    desktop::desktop().messageBox(box);
}

} // namespace

frmOptions::frmOptions(QWidget* owner) : QDialog(owner)
{
    createControls();
    Form_Load();
}

frmOptions::~frmOptions() = default;

void frmOptions::Form_Load()
{
    RestoreFormPlacement(this, kDesignHeight, kDesignWidth);
    ColorControlsByPrefix(this, 0);

    const QString file = shared().IniFilePath;
    for (QLatin1String key : kTextKeys)
        m_textBoxes.value(key)->setText(readSetting(key, file));
    loadNewColor(file);
    for (const SettingSwitch& entry : SettingSwitches)
        m_switches.value(entry.key)->setChecked(
            switchTicked(entry.rule, readSetting(entry.key, file)));

    setWindowTitle(u"Alternativ - "_s + file);

    // The dialog opens on the first field, whose help text shows from the start.
    QWidget* first = m_textBoxes.value(SettingsKey::BlockNameFilter);
    first->setFocus();
    Control_GotFocus(first->objectName());
}

void frmOptions::loadNewColor(const QString& file)
{
    const std::optional<qint16> number = newColorNumber(readSetting(SettingsKey::NewColor, file));
    if (!number) {
        // A number the palette does not hold is cleared in the file at once.
        shared().NewColorIndex = 0;
        writeSetting(SettingsKey::NewColor, QString(), file);
        return;
    }
    shared().NewColorIndex = *number;
    shared().NewColorRGB = AcadColorToRGB(*number);
    showChosenColor();
}

void frmOptions::showChosenColor()
{
    const int index = shared().NewColorIndex;
    if (index == 0) {
        m_cmdColor->setPalette(QPalette());
        m_lblNewColor->clear();
        return;
    }
    QPalette palette = m_cmdColor->palette();
    palette.setColor(QPalette::Button, screenColor(shared().NewColorRGB));
    m_cmdColor->setPalette(palette);
    m_lblNewColor->setText(QString::number(index));
}

bool frmOptions::saveSettings(const QString& file)
{
    bool saved = true;
    for (QLatin1String key : AllSettingsKeys) {
        QString value;
        if (const QLineEdit* box = m_textBoxes.value(key))
            value = box->text();
        else if (key == SettingsKey::NewColor)
            value = m_lblNewColor->text();
        for (const SettingSwitch& entry : SettingSwitches) {
            if (entry.key == key)
                value = switchValue(entry.rule, m_switches.value(key)->isChecked());
        }
        saved = writeSetting(key, value, file) && saved;
    }
    return saved;
}

void frmOptions::cmdSave_Click()
{
    const QString file = shared().IniFilePath;
    if (!saveSettings(file)) {
        reportSaveFailure(file, this);
        return;
    }
    done(QDialog::Accepted);
}

void frmOptions::cmdSaveAs_Click()
{
    desktop::FileDialogRequest request;
    request.mode = desktop::FileDialogRequest::Mode::Save;
    request.title = u"Ange filnamn för ny inställningsfil..."_s;
    request.filter = u"(*.ini)|*.ini"_s;
    request.initialFolder = shared().IniFilePath;
    request.flags = kSaveAsDialogFlags;
    request.confirmOverwrite = true;
    request.pathMustExist = true;
    request.owner = this;
    const QString chosen = desktop::desktop().fileDialog(request);
    // Cancelling, or a name without ".ini", leaves the dialog open.
    if (chosen.isEmpty() || !chosen.toUpper().endsWith(u".INI"_s))
        return;

    // The new file becomes the current one only once it holds the settings.
    if (!saveSettings(chosen)) {
        reportSaveFailure(chosen, this);
        return;
    }
    shared().IniFilePath = chosen;
    SaveAppSetting(u"IniFile"_s, chosen);
    statusPanes().setPaneText(StatusPaneId::SettingsFile, chosen);
    done(QDialog::Accepted);
}

void frmOptions::cmdCancel_Click()
{
    done(QDialog::Rejected);
}

void frmOptions::cmdColor_Click()
{
    frmColormap palette(this);
    palette.exec();
    showChosenColor();
}

void frmOptions::Control_GotFocus(const QString& controlName)
{
    const QString help = optionsHelpText(controlName);
    if (help.isEmpty())
        return;
    m_lblHelp->setText(help);
    m_lblHelp->repaint();
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        Control_GotFocus(watched->objectName());
    return QDialog::eventFilter(watched, event);
}

void frmOptions::keyPressEvent(QKeyEvent* event)
{
    // A focused button takes Enter itself; anywhere else it does nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmOptions::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmOptions::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    SaveFormPlacement(this);
}

void showSettingsDialog(QWidget* owner)
{
    frmOptions dialog(owner);
    dialog.exec();
}

} // namespace kalvento
