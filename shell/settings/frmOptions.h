#pragma once

#include <QDialog>
#include <QHash>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvento {

class CaptionLabel;

// The settings dialog: shows the twelve keys of the current settings file
// (shared().IniFilePath), saves them there or into a new file, and explains
// the field that has the focus. Loading restores its placement (section
// "Options"), takes the theme colour and reads the file; every way of
// closing saves the placement.
class frmOptions final : public QDialog {
    Q_OBJECT

public:
    explicit frmOptions(QWidget* owner = nullptr);
    ~frmOptions() override;

    // Event handlers; the controls call them, and tests may call them directly.
    void cmdSave_Click();
    void cmdSaveAs_Click();
    void cmdCancel_Click();
    void cmdColor_Click();
    void Control_GotFocus(const QString& controlName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter in a field does nothing: the dialog has no default button.
    void keyPressEvent(QKeyEvent* event) override;
    // Every way of closing ends here, so the placement is saved once in each.
    void done(int result) override;

private:
    void createControls();
    void createFieldControls();
    void createSwitchControls();
    void createColourControls();
    void setTabOrderAndHelp();
    void Form_Load();
    void Form_Unload();
    void loadNewColor(const QString& file);
    void showChosenColor();
    bool saveSettings(const QString& file); // false: a key did not reach the file

    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdSaveAs = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdColor = nullptr;
    QGroupBox* m_fraOptions = nullptr;
    QGroupBox* m_fraHelp = nullptr;
    CaptionLabel* m_lblHelp = nullptr;
    QLabel* m_lblNewColor = nullptr;
    QHash<QString, QLineEdit*> m_textBoxes; // by settings key
    QHash<QString, QCheckBox*> m_switches;  // by settings key
    bool m_unloaded = false;
};

// Shows the settings dialog modally over `owner` and returns when it closes.
void showSettingsDialog(QWidget* owner);

} // namespace kalvento
