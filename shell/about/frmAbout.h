#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kalvento {

class CaptionLabel;
class LinkLabel;

// The about box: the deliverable's title, version, description and legal
// notice, the program icon and the logo, and three ways out: the system
// information tool, a mail to the maker and the maker's web site.
class frmAbout final : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* owner = nullptr);
    ~frmAbout() override;

    // Event handlers; the controls call them, and tests may call them directly.
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void LblMail_Click();
    void Lblwww_MouseUp();

private:
    void createControls();
    void createPictures();
    void createTexts();
    void createLinksAndButtons();
    void fitLinks();
    void Form_Load();

    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_lblDescription = nullptr;
    CaptionLabel* m_lblCopyright = nullptr;
    LinkLabel* m_lblMail = nullptr;
    LinkLabel* m_lblwww = nullptr;
    QLabel* m_imgIcon = nullptr;
    QPushButton* m_cmdSysInfo = nullptr;
    QPushButton* m_cmdOK = nullptr;
};

// Shows the about box modally over `owner`, centred on it.
void showAboutBox(QWidget* owner);

} // namespace kalvento
