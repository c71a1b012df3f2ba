/*
 * Shows two language lists built from the same names, takes ticks in the first and one selection
 * in the second, and turns them into 16-bit column numbers. Each entry carries its index as text,
 * "name (index)", and the OK handling parses that text back instead of keeping a separate lookup.
 * A change in the source list rewrites the hidden text field with the ticked indexes and rebuilds
 * the target list; that field then decides whether OK is enabled and supplies the source columns.
 * The controls must exist and be named before the placement is restored, and fillLists must run
 * before there is anything to choose.
 */
#include "engine/ui/frmSelectLanguage.h"

#include "engine/seams/MainWindowAccess.h"
#include "forms/FormFont.h"
#include "forms/FormPlacement.h"
#include "forms/Twips.h"
#include "platform/automation/AutomationError.h"
#include "platform/desktop/Desktop.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QSignalBlocker>

#include <limits>

using namespace Qt::StringLiterals;

namespace kalvento {

namespace {

// Failures are counted over both steps of one press, so four in step 0 and three in step 1 also
// reach the limit.
constexpr int MaxOkErrors = 7;
constexpr int OkSteps = 2;

// One hook serves every instance of the dialog. The function-local static is constructed on first
// use, so it is ready whenever a test sets it or a step asks for it.
frmSelectLanguage::OkStepFaultHook& okStepFaultHook()
{
    static frmSelectLanguage::OkStepFaultHook hook;
    return hook;
}

// An arrow pointing right, from the source list to the target list.
QPixmap arrowPicture()
{
    QPixmap picture(32, 32);
    // A new pixmap has undefined content, so it is cleared before the arrow is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawPolygon(
        QPolygonF({{2, 12}, {18, 12}, {18, 4}, {30, 16}, {18, 28}, {18, 20}, {2, 20}}));
    return picture;
}

// fillLists and lstLang_Click both skip by this rule, which keeps the two lists offering the same
// columns.
bool isNote(const QString& name)
{
    return name.startsWith(u'*');
}

// The index counts note columns too, so it stays the position in the header row: for "A", "*x",
// "B" the entries are "A (0)" and "B (2)".
QString listEntry(const QString& name, qsizetype index)
{
    return name + u" ("_s + QString::number(index) + u')';
}

// An entry's text from its last "(" to its end: the part that carries the
// index, so a name with parentheses of its own does not confuse it.
QString indexPart(const QString& entry)
{
    return entry.mid(entry.lastIndexOf(u'('));
}

// Works on its own copy. For the hidden field's " (0) (2)" it gives "0 2", the trim removing the
// leading space that would otherwise split into an empty first part.
QString withoutParentheses(QString text)
{
    return text.remove(u'(').remove(u')').trimmed();
}

// A language index as text -> its column number (index + 1), which must fit
// the 16-bit column fields.
qint16 columnNumber(const QString& indexText)
{
    bool ok = false;
    const qlonglong index = indexText.toLongLong(&ok);
    if (!ok)
        throw AutomationError(AutomationErrorNumber::TypeMismatch, u"Type mismatch"_s);
    // The sum is made in 64 bits so that the range check sees the true value: index 32766 gives
    // column 32767, while 32767 gives 32768 and raises the overflow error.
    const qlonglong column = index + 1;
    if (column > std::numeric_limits<qint16>::max() || column < std::numeric_limits<qint16>::min())
        throw AutomationError(6, u"Overflow"_s);
    return static_cast<qint16>(column);
}

void showOkError(const AutomationError& error, QWidget* owner)
{
    desktop::MessageBoxRequest box;
    if (error.number() == 68)
        box.text = u"Sökvägen är ej tillgänglig."_s;
    else
        box.text =
            u"*ERROR*: "_s + QString::number(error.number()) + u" - "_s + error.description();
    box.buttons = desktop::Buttons::Ok;
    box.icon = desktop::Icon::Critical;
    box.owner = owner;
    desktop::desktop().messageBox(box);
}

} // namespace

// Form_Load comes second because the placement is looked up under the object name that
// createControls sets, and because the restored size replaces the design size.
frmSelectLanguage::frmSelectLanguage(const LanguageChoice& choice, QWidget* owner)
    : QDialog(owner), m_choice(choice)
{
    createControls();
    Form_Load();
}

frmSelectLanguage::~frmSelectLanguage() = default;

void frmSelectLanguage::setOkStepFaultHook(OkStepFaultHook hook)
{
    okStepFaultHook() = std::move(hook);
}

void frmSelectLanguage::createControls()
{
    setObjectName(u"frmSelectLanguage"_s);
    setWindowTitle(u"Välj språk"_s);
    setFont(formFont());
    resize(twipsToPixels(6270), twipsToPixels(3645));

    m_lblFrom = new QLabel(u"Översätt från språk:"_s, this);
    m_lblFrom->setObjectName(u"lblFrom"_s);
    placeTwips(m_lblFrom, {120, 120, 2295, 255});

    m_lstLang[0] = new QListWidget(this);
    m_lstLang[0]->setObjectName(u"lstLang_0"_s);
    m_lstLang[0]->setFont(formFont(9));
    placeTwips(m_lstLang[0], {80, 360, 2775, 2220});

    m_image1 = new QLabel(this);
    m_image1->setObjectName(u"Image1_1"_s);
    m_image1->setPixmap(arrowPicture());
    m_image1->setScaledContents(true);
    placeTwips(m_image1, {2880, 1320, 360, 360});

    m_label1 = new QLabel(u"Översätt till språk:"_s, this);
    m_label1->setObjectName(u"Label1"_s);
    m_label1->setFont(formFont(FormFontSize, true));
    placeTwips(m_label1, {3600, 120, 2295, 255});

    m_lstLang[1] = new QListWidget(this);
    m_lstLang[1]->setObjectName(u"lstLang_1"_s);
    m_lstLang[1]->setFont(formFont(9, true));
    m_lstLang[1]->setSelectionMode(QAbstractItemView::SingleSelection);
    placeTwips(m_lstLang[1], {3255, 360, 2895, 2160});

    m_lblHelp = new QLabel(
        u"Välj ett eller flera språk. Ju fler språk som väljs, desto längre tid tar översättningen."_s,
        this);
    m_lblHelp->setObjectName(u"lblHelp"_s);
    m_lblHelp->setWordWrap(true);
    QPalette helpPalette = m_lblHelp->palette();
    helpPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_lblHelp->setPalette(helpPalette);
    placeTwips(m_lblHelp, {240, 2760, 2535, 615});

    // Never shown: it holds the ticked indexes as text, written by lstLang_Click and read by
    // UpdateOkButton and runOkStep.
    m_tx = new QLineEdit(this);
    m_tx->setObjectName(u"Tx"_s);
    m_tx->setEnabled(false);
    m_tx->setVisible(false);
    placeTwips(m_tx, {3240, 2640, 1695, 375});

    m_cmdCancel = new QPushButton(u"A&vbryt"_s, this);
    m_cmdCancel->setObjectName(u"cmdCancel"_s);
    placeTwips(m_cmdCancel, {5040, 2880, 1095, 320});

    m_cmdOK = new QPushButton(u"&OK"_s, this);
    m_cmdOK->setObjectName(u"cmdOK"_s);
    // Nothing is ticked or selected yet; UpdateOkButton enables it once both lists have an answer.
    m_cmdOK->setEnabled(false);
    m_cmdOK->setDefault(true);
    placeTwips(m_cmdOK, {5040, 3240, 1095, 320});

    // A tick or untick is a click in the source list; any change of the
    // selection is a click in the target list.
    // A screen reader names each list by its label.
    m_lblFrom->setBuddy(m_lstLang[0]);
    m_lstLang[0]->setAccessibleName(m_lblFrom->text());
    m_label1->setBuddy(m_lstLang[1]);
    m_lstLang[1]->setAccessibleName(m_label1->text());

    // Connected last, so that building the controls triggers no handler.
    connect(m_lstLang[0], &QListWidget::itemChanged, this, [this] { lstLang_Click(0); });
    connect(m_lstLang[1], &QListWidget::itemSelectionChanged, this, [this] { lstLang_Click(1); });
    connect(m_cmdOK, &QPushButton::clicked, this, &frmSelectLanguage::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmSelectLanguage::cmdCancel_Click);
}

void frmSelectLanguage::Form_Load()
{
    // Minimum height comes first, then minimum width, both in twips. The minimum width of 6345
    // exceeds the design width of 6270, so the dialog opens at least that wide.
    RestoreFormPlacement(this, 3620, 6345);
    m_choice.TargetColumn = -1;
}

void frmSelectLanguage::fillLists(const QStringList& LanguageNames)
{
    m_languageNames = LanguageNames;
    // Keeps the click handlers from running while the lists are only partly filled.
    const QSignalBlocker sourceBlocker(m_lstLang[0]);
    const QSignalBlocker targetBlocker(m_lstLang[1]);
    m_lstLang[0]->clear();
    m_lstLang[1]->clear();
    const QStringList& names = m_languageNames;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (isNote(names[i]))
            continue;
        auto* source = new QListWidgetItem(listEntry(names[i], i));
        source->setFlags(source->flags() | Qt::ItemIsUserCheckable);
        source->setCheckState(Qt::Unchecked);
        m_lstLang[0]->addItem(source);
        // Both lists start with the same entries; ticking a source later takes its entry out of
        // this one.
        m_lstLang[1]->addItem(listEntry(names[i], i));
    }
}

// A source change (index 0) rebuilds the hidden text and the target list before the OK button is
// updated; a target change needs just the button. With languages 0, 1 and 2, ticking 0 and 2 gives
// " (0) (2)" and leaves entry 1 alone in the target list, where it is selected at once.
void frmSelectLanguage::lstLang_Click(int index)
{
    if (index == 0) {
        QString tx;
        for (int row = 0; row < m_lstLang[0]->count(); ++row) {
            const QListWidgetItem* item = m_lstLang[0]->item(row);
            if (item->checkState() == Qt::Checked)
                tx += u' ' + indexPart(item->text());
        }
        m_tx->setText(tx);

        {
            // Clearing and selecting here would otherwise re-enter this method through
            // itemSelectionChanged. The inner scope lifts the block before the button is updated.
            const QSignalBlocker blocker(m_lstLang[1]);
            m_lstLang[1]->clear();
            const QStringList& names = m_languageNames;
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (isNote(names[i]))
                    continue;
                // The parentheses are part of the search, so a ticked 11, stored as "(11)", does
                // not hide language 1.
                if (!tx.contains(u'(' + QString::number(i) + u')'))
                    m_lstLang[1]->addItem(listEntry(names[i], i));
            }
            // A rebuild drops the earlier selection; with a single language left there is no
            // choice to make, so it is selected for the user.
            if (m_lstLang[1]->count() == 1)
                m_lstLang[1]->item(0)->setSelected(true);
        }
    }
    UpdateOkButton();
}

void frmSelectLanguage::UpdateOkButton()
{
    m_cmdOK->setEnabled(!m_tx->text().isEmpty() && !m_lstLang[1]->selectedItems().isEmpty());
}

// Each step writes its own field of m_choice as its last action, so a step that throws leaves that
// field as it was and can be run again.
void frmSelectLanguage::runOkStep(int step)
{
    // Asked before any work, so a forced failure changes nothing in the choice.
    if (const auto& fault = okStepFaultHook())
        fault(step);
    if (step == 0) {
        const QList<QListWidgetItem*> selected = m_lstLang[1]->selectedItems();
        // The handler can be called directly, without the button's check, so an empty selection is
        // possible here.
        if (selected.isEmpty() || !selected.first()->text().contains(u'('))
            throw AutomationError(AutomationErrorNumber::InvalidCall,
                                  u"Invalid procedure call or argument"_s);
        const QString entry = selected.first()->text();
        m_choice.TargetColumn = columnNumber(withoutParentheses(indexPart(entry)));
    } else {
        const QString indexes = withoutParentheses(m_tx->text());
        // Collected locally and assigned after the loop, so a part that fails to convert leaves no
        // half-filled column list.
        QVector<qint16> columns;
        if (!indexes.isEmpty()) {
            for (const QString& part : indexes.split(u' '))
                columns.append(columnNumber(part));
        }
        m_choice.SourceColumns = columns;
    }
}

void frmSelectLanguage::cmdOK_Click()
{
    // A failing step is reported and tried again; the seventh failure of one
    // press closes the dialog and ends the handling.
    int errors = 0;
    // The counter moves on only after success, so a retry repeats the failed step and not the one
    // already done.
    for (int step = 0; step < OkSteps;) {
        try {
            runOkStep(step);
            ++step;
        } catch (const AutomationError& error) {
            if (++errors == MaxOkErrors) {
                // The dialog is closed before the last message, which therefore belongs to the
                // main window; the six earlier messages belong to the dialog.
                done(QDialog::Rejected);
                showOkError(error, mainWindow().ownerWidget());
                return;
            }
            showOkError(error, this);
        }
    }
    done(QDialog::Accepted);
}

void frmSelectLanguage::cmdCancel_Click()
{
    done(QDialog::Rejected);
}

void frmSelectLanguage::done(int result)
{
    // Saved before the base class hides the dialog, while its geometry is still that of the open
    // window.
    Form_Unload();
    QDialog::done(result);
}

void frmSelectLanguage::Form_Unload()
{
    // done can be called more than once; the flag keeps a later call from saving the placement
    // again.
    if (m_unloaded)
        return;
    m_unloaded = true;
    SaveFormPlacement(this);
}

} // namespace kalvento
