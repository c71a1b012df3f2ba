/*
 * Builds and runs the about box. The constructor first creates the controls at places given in
 * twips, then fills in the texts and the icon from the build constants. Button and link signals
 * lead to handlers that close the dialog, start the system information tool or hand a URL to the
 * desktop. The controls are children of the dialog and are destroyed with it, so the member
 * pointers own nothing.
 */
#include "shell/about/frmAbout.h"

#include "engine/state/BuildConstants.h"
#include "forms/FormColors.h"
#include "forms/FormFont.h"
#include "forms/Twips.h"
#include "platform/desktop/Desktop.h"
#include "shell/about/AboutLogo.h"
#include "shell/about/AboutTexts.h"
#include "shell/about/EtchedLine.h"
#include "shell/about/LinkLabel.h"
#include "shell/about/SystemInfo.h"
#include "shell/settings/CaptionLabel.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// The form's size in twips, 1440 to the inch. At 96 dpi, where 15 twips make a pixel, 7035 by 2625
// comes to 469 by 175.
constexpr int kFormWidth = 7035;
constexpr int kFormHeight = 2625;
const QColor kBlack(0, 0, 0);
const QColor kLinkBlue(0, 0, 255);

QIcon programIcon()
{
    return QIcon(u":/icons/program.png"_s);
}

// Returns the control with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename Control> Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

} // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner)
{
    // This must come first: Form_Load writes through the member pointers that are set here.
    createControls();
    Form_Load();
}

frmAbout::~frmAbout() = default;

void frmAbout::createControls()
{
    setObjectName(u"frmAbout"_s);
    // CustomizeWindowHint switches off the default title bar set, so only the parts listed here
    // appear: a title, the system menu and a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(formFont());
    setFixedSize(twipsToPixels(kFormWidth), twipsToPixels(kFormHeight));
    createPictures();
    createTexts();
    createLinksAndButtons();
}

void frmAbout::createPictures()
{
    // A white area above the logo, in the system's window colour.
    auto* white = named(new QWidget(this), u"imgWhite"_s);
    white->setAccessibleName(white->objectName());
    QPalette palette = white->palette();
    // The automatic background fill uses the Window role, so the Base colour is copied into that
    // role.
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
    white->setPalette(palette);
    white->setAutoFillBackground(true);
    placeTwips(white, {0, 0, 2380, 495});

    auto* logo = named(new QLabel(this), u"imgLogo"_s);
    logo->setAccessibleName(logo->objectName());
    // The logo starts at 480 while the white area reaches to 495. Being created later, the logo is
    // stacked above it and covers the overlap.
    placeTwips(logo, {0, 480, 2370, 2145});
    // The picture is painted at the label's own size, so the label has to be placed before this.
    logo->setPixmap(aboutLogo(logo->size(), buildConstants().productName));

    m_imgIcon = named(new QLabel(this), u"imgIcon"_s);
    m_imgIcon->setAccessibleName(m_imgIcon->objectName());
    m_imgIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(m_imgIcon, {2640, 120, 705, 705});

    // Grey from 2480 to 6975 and white from 2480 to 6960, both at 1560.
    const int grey = twipsToPixels(6975 - 2480) + 1;
    // Both lengths count the end pixel too, hence the + 1. Grey is the longer line, 4495 twips
    // against 4480, so its length also serves as the widget's width without cutting off the white
    // one.
    auto* line = named(new EtchedLine(grey, twipsToPixels(6960 - 2480) + 1, this), u"Line1"_s);
    line->setAccessibleName(line->objectName());
    line->setGeometry(twipsToPixels(2480), twipsToPixels(1560), grey, 2);
}

void frmAbout::createTexts()
{
    m_lblTitle = named(new QLabel(this), u"lblTitle"_s);
    m_lblTitle->setFont(formFont(9.75, true));
    setForeColor(m_lblTitle, kBlack);
    placeTwips(m_lblTitle, {3540, 120, 3375, 300});

    m_lblVersion = named(new QLabel(this), u"lblVersion"_s);
    placeTwips(m_lblVersion, {3540, 420, 3375, 225});

    m_lblDescription = named(new QLabel(this), u"lblDescription"_s);
    m_lblDescription->setWordWrap(true);
    m_lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setForeColor(m_lblDescription, kBlack);
    placeTwips(m_lblDescription, {3540, 660, 3375, 495});

    m_lblCopyright = named(new CaptionLabel(this), u"lblCopyright"_s);
    m_lblCopyright->setFont(formFont(6.75));
    m_lblCopyright->setWordWrap(true);
    m_lblCopyright->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(m_lblCopyright, {2520, 1980, 2895, 375});
}

void frmAbout::createLinksAndButtons()
{
    m_lblMail = named(new LinkLabel(LinkLabel::Trigger::Click, this), u"LblMail"_s);
    setForeColor(m_lblMail, kLinkBlue);
    placeTwips(m_lblMail, {2520, 2340, 975, 255});
    connect(m_lblMail, &LinkLabel::activated, this, &frmAbout::LblMail_Click);

    m_lblwww = named(new LinkLabel(LinkLabel::Trigger::AnyButtonRelease, this), u"Lblwww"_s);
    setForeColor(m_lblwww, kLinkBlue);
    placeTwips(m_lblwww, {3720, 2340, 1395, 255});
    connect(m_lblwww, &LinkLabel::activated, this, &frmAbout::Lblwww_MouseUp);

    m_cmdSysInfo = named(new QPushButton(u"&System Info..."_s, this), u"cmdSysInfo"_s);
    // The caption's "&" marks the access key; the accessible name is given without it.
    m_cmdSysInfo->setAccessibleName(u"System Info..."_s);
    placeTwips(m_cmdSysInfo, {5520, 1680, 1452, 345});
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    // Enter and Esc both close the box.
    m_cmdOK = named(new QPushButton(u"OK"_s, this), u"cmdOK"_s);
    m_cmdOK->setAccessibleName(m_cmdOK->text());
    m_cmdOK->setDefault(true);
    placeTwips(m_cmdOK, {5520, 2040, 1467, 345});
    connect(m_cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::fitLinks()
{
    // The design widths hold short addresses only: a longer one widens its
    // label, and the web label moves right to keep the gap between the two.
    const int gap = m_lblwww->x() - m_lblMail->geometry().right();
    // The size hint depends on the text, so both labels must have theirs before this runs. The
    // design width stays the minimum.
    for (LinkLabel* link : {m_lblMail, m_lblwww})
        link->resize(std::max(link->width(), link->sizeHint().width()), link->height());
    // The gap was measured before the resizing. For example, a mail label at 168 that is 65 wide
    // ends at 232, and a web label at 248 leaves a gap of 16; if the mail label grows to 120 it
    // ends at 287 and the web label moves to 303.
    m_lblwww->move(std::max(m_lblwww->x(), m_lblMail->geometry().right() + gap), m_lblwww->y());
}

void frmAbout::Form_Load()
{
    const BuildConstants& constants = buildConstants();
    m_lblVersion->setText(versionText(constants.version, constants.revision));
    m_lblTitle->setText(constants.title);
    m_lblDescription->setText(constants.fileDescription);
    m_lblCopyright->setText(legalNoticeCaption(constants.legalCopyright));
    // The caption holds doubled ampersands, so the accessible name is taken from the text as
    // shown, once the caption is set.
    m_lblCopyright->setAccessibleName(m_lblCopyright->shownText());
    m_lblMail->setText(constants.eMail);
    m_lblwww->setText(constants.webAddress);
    fitLinks();
    setWindowTitle(u"Om "_s + constants.title);

    const QIcon icon = programIcon();
    setWindowIcon(icon);
    m_imgIcon->setPixmap(icon.pixmap(32, 32));

    ColorControlsByPrefix(this, 0);
}

void frmAbout::cmdOK_Click()
{
    accept();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo(this);
}

void frmAbout::LblMail_Click()
{
    const BuildConstants& constants = buildConstants();
    desktop::desktop().openUrl(
        mailtoUri(m_lblMail->text(), mailSubject(constants.productName, constants.version)));
}

void frmAbout::Lblwww_MouseUp()
{
    // The text is passed on as it stands, so the web address constant must already be in a form
    // that openUrl accepts.
    desktop::desktop().openUrl(m_lblwww->text());
}

void showAboutBox(QWidget* owner)
{
    // exec() returns only when the box is closed. Its result is dropped, so closing with OK or
    // with Esc makes no difference to the caller.
    frmAbout box(owner);
    box.exec();
}

} // namespace kalvento
