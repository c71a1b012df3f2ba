// The settings dialog's controls: captions, places and sizes in twips (those
// inside a frame relative to it), fonts, tab order and the help texts' hooks.
#include "shell/settings/frmOptions.h"

#include "engine/settings/IniFile.h"
#include "forms/FormColors.h"
#include "forms/FormFont.h"
#include "forms/Twips.h"
#include "shell/settings/CaptionLabel.h"
#include "shell/settings/OptionsHelpTexts.h"
#include "shell/settings/SettingSwitches.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// The same size as kDesignWidth and kDesignHeight in frmOptions.cpp, which Form_Load hands to
// RestoreFormPlacement, so the two pairs must change together.
constexpr int kFormWidth = 9495;
constexpr int kFormHeight = 6375;
const QColor kDarkBlue(0, 0, 128);

// A text field: the label (an element of the label array "lbl") and its box.
struct TextField {
    // Ends up in the label's object name, so 4 gives "lbl_4". The numbers have gaps and say
    // nothing about the row.
    int labelIndex;
    const char16_t* caption;
    QLatin1String key;
    const char16_t* textBox;
    // Both tops count from the top of the frame. In each row the label starts 60 twips below its
    // box, as with 240 and 180.
    int labelTop;
    int boxTop;
};

// Each key that Form_Load fills from kTextKeys needs a row here, because it uses the box found
// under that key directly. A key without a box would also be saved as an empty text.
constexpr TextField kTextFields[] = {
    {0, u"Blocknamnsfilter:", SettingsKey::BlockNameFilter, u"txtBlockNameFilter", 240, 180},
    {1, u"Textsträngsprefix:", SettingsKey::StringPrefix, u"txtStringPrefix", 600, 540},
    {2, u"Taglista:", SettingsKey::TagFilter, u"txtTagFilter", 960, 900},
    {4, u"Blocknamn ritningshuvud:", SettingsKey::PageBlock, u"txtFormName", 1560, 1500},
    {5, u"Attributtag bladnummer:", SettingsKey::PageTag, u"txtPageTag", 1920, 1860},
    {6, u"Minimilängd för generering av ordlista :", SettingsKey::MinLengthExport,
     u"txtMinLengthExport", 2280, 2220},
};

struct SwitchPlace {
    const char16_t* control;
    TwipsRect box;
};

// Rows are found by control name, so their order is free, but the names must match those in
// SettingSwitches.
constexpr SwitchPlace kSwitchPlaces[] = {
    {u"chkTexts", {240, 2700, 3315, 375}},
    {u"chkExact", {3840, 2760, 3555, 255}},
    {u"chkSingleTranslation", {1080, 3040, 2475, 375}},
    {u"chkBracketExport", {3840, 3040, 3555, 375}},
    {u"chkIgnoreNumeric", {1080, 3360, 2475, 375}},
};

// A name without a row gives a default rectangle rather than an error, so a new switch needs its
// place added to the table too.
TwipsRect switchPlace(const QString& control)
{
    for (const SwitchPlace& entry : kSwitchPlaces) {
        if (control == QStringView(entry.control))
            return entry.box;
    }
    return {};
}

// The form becomes the button's parent and deletes it. Connecting the click is left to
// createControls.
QPushButton* makeButton(QWidget* form, const QString& name, const QString& caption,
                        const TwipsRect& box)
{
    auto* button = new QPushButton(caption, form);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    placeTwips(button, box);
    return button;
}

} // namespace

// Runs in the constructor before Form_Load, which needs the boxes to exist. The order inside
// matters as well: the options frame comes before the controls placed in it, and the tab order
// comes last because it looks the controls up by name.
void frmOptions::createControls()
{
    setObjectName(u"frmOptions"_s);
    // CustomizeWindowHint switches off the default title bar hints, so the dialog gets just the
    // ones listed here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(u"Alternativ"_s);
    setFont(formFont());
    setFixedSize(twipsToPixels(kFormWidth), twipsToPixels(kFormHeight));

    m_fraOptions = new QGroupBox(this);
    m_fraOptions->setObjectName(u"fraOptions"_s);
    m_fraOptions->setAccessibleName(m_fraOptions->objectName());
    placeTwips(m_fraOptions, {60, 0, 9375, 3975});
    createFieldControls();
    createSwitchControls();

    m_fraHelp = new QGroupBox(u"Hjälp till alternativ"_s, this);
    m_fraHelp->setObjectName(u"fraHelp"_s);
    m_fraHelp->setAccessibleName(m_fraHelp->title());
    setForeColor(m_fraHelp, kDarkBlue);
    placeTwips(m_fraHelp, {60, 4080, 9375, 2235});

    m_lblHelp = new CaptionLabel(m_fraHelp);
    m_lblHelp->setObjectName(u"lblHelp"_s);
    m_lblHelp->setFont(formFont(FormFontSize, true));
    m_lblHelp->setWordWrap(true);
    m_lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setForeColor(m_lblHelp, kDarkBlue);
    placeTwips(m_lblHelp, {120, 240, 9195, 1935});

    // The buttons stand on the form, over the frame.
    m_cmdSave = makeButton(this, u"cmdSave"_s, u"Spara ändringar"_s, {7680, 180, 1635, 315});
    m_cmdSaveAs = makeButton(this, u"cmdSaveAs"_s, u"Spara som..."_s, {7680, 540, 1635, 315});
    m_cmdCancel = makeButton(this, u"cmdCancel"_s, u"Ignorera ändringar"_s, {7680, 900, 1635, 315});
    // Called after the frame is made for two reasons: its labels are children of the frame, and
    // cmdColor, a sibling of the frame, must be created later to lie on top of it.
    createColourControls();
    setTabOrderAndHelp();

    connect(m_cmdSave, &QPushButton::clicked, this, &frmOptions::cmdSave_Click);
    connect(m_cmdSaveAs, &QPushButton::clicked, this, &frmOptions::cmdSaveAs_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(m_cmdColor, &QPushButton::clicked, this, &frmOptions::cmdColor_Click);
}

void frmOptions::createFieldControls()
{
    for (const TextField& field : kTextFields) {
        const QString caption = QString::fromUtf16(field.caption);
        auto* label = new QLabel(caption, m_fraOptions);
        label->setObjectName(u"lbl_"_s + QString::number(field.labelIndex));
        label->setAccessibleName(caption);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setWordWrap(true);
        placeTwips(label, {300, field.labelTop, 3015, 255});

        auto* box = new QLineEdit(m_fraOptions);
        box->setObjectName(QString::fromUtf16(field.textBox));
        box->setFont(formFont(FormFontSize, true));
        placeTwips(box, {3360, field.boxTop, 4020, 315});
        label->setBuddy(box);
        // The link between control and setting: Form_Load and saveSettings reach the box through
        // this key, not through its object name.
        m_textBoxes.insert(field.key, box);
    }
}

void frmOptions::createSwitchControls()
{
    for (const SettingSwitch& entry : SettingSwitches) {
        const QString caption = QString::fromUtf16(entry.caption);
        const QString name = QString::fromUtf16(entry.control);
        auto* box = new QCheckBox(caption, m_fraOptions);
        box->setObjectName(name);
        box->setAccessibleName(caption);
        // The caption stands left of the box.
        box->setLayoutDirection(Qt::RightToLeft);
        box->setStyleSheet(u"QCheckBox { spacing: 2px; }"_s);
        placeTwips(box, switchPlace(name));
        // saveSettings reads the box of each entry in SettingSwitches through this map, so none
        // may be left out.
        m_switches.insert(entry.key, box);
    }
}

void frmOptions::createColourControls()
{
    const QString caption = u"Ny färg på texter och attribut som ersatts :"_s;
    auto* label = new QLabel(caption, m_fraOptions);
    label->setObjectName(u"lbl_9"_s);
    label->setAccessibleName(caption);
    placeTwips(label, {3660, 3430, 3375, 300});

    // A child of the form, unlike the two labels beside it, so its place counts from the form.
    // With the frame at left 60, the caption ends at 60 + 3660 + 3375 = 7095, the button spans
    // 7140 to 7455, and the number starts at 60 + 7440 = 7500.
    m_cmdColor = new QPushButton(this);
    m_cmdColor->setObjectName(u"cmdColor"_s);
    m_cmdColor->setAccessibleName(m_cmdColor->objectName());
    placeTwips(m_cmdColor, {7140, 3450, 315, 195});
    label->setBuddy(m_cmdColor);

    // More than a display: saveSettings writes this label's text as the value of NewColor, so it
    // may hold nothing but the colour number, or be empty when no colour is chosen.
    m_lblNewColor = new QLabel(m_fraOptions);
    m_lblNewColor->setObjectName(u"lblNewColor"_s);
    placeTwips(m_lblNewColor, {7440, 3430, 375, 255});
}

void frmOptions::setTabOrderAndHelp()
{
    // Follows neither the tables nor the screen: the last two check boxes come after the buttons.
    // Each name must be the object name of a control created above.
    const QStringList order = {
        u"txtBlockNameFilter"_s,
        u"txtStringPrefix"_s,
        u"txtTagFilter"_s,
        u"txtFormName"_s,
        u"txtPageTag"_s,
        u"txtMinLengthExport"_s,
        u"chkTexts"_s,
        u"chkSingleTranslation"_s,
        u"chkExact"_s,
        u"cmdColor"_s,
        u"cmdSave"_s,
        u"cmdSaveAs"_s,
        u"cmdCancel"_s,
        u"chkIgnoreNumeric"_s,
        u"chkBracketExport"_s,
    };
    QWidget* previous = nullptr;
    for (const QString& name : order) {
        // The search goes through all levels below the dialog, so it finds the controls inside the
        // frame as well as the buttons on the form.
        QWidget* control = findChild<QWidget*>(name);
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    // From here on eventFilter sees the focus events of these controls and passes their names to
    // Control_GotFocus. Each name in the list must belong to an existing control.
    for (const QString& name : optionsHelpControls())
        findChild<QWidget*>(name)->installEventFilter(this);
}

} // namespace kalvento
