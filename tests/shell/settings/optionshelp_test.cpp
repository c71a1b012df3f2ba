/*
 * Checks the help area of the options dialog: which text the label lblHelp shows as the focus
 * moves, and how such a label draws carriage returns. The fixture opens the dialog, waits until
 * its window is active and keeps the label in help; the tests then move the focus by object name
 * and compare the label with optionsHelpText for that name. The label has its content in two
 * forms: text() keeps the carriage returns, shownText() has line separators in their place.
 */
#include "shell/settings/CaptionLabel.h"
#include "shell/settings/OptionsHelpTexts.h"

#include "OptionsFixture.h"

#include <QApplication>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

using test::OptionsTest;

class OptionsHelpTest : public OptionsTest {
protected:
    // Has to run before focus() and before help is used, since focus only takes effect in an
    // active window. A failed ASSERT leaves this helper alone; the calling test goes on.
    void openShown()
    {
        open();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        help = dialog->findChild<CaptionLabel*>(u"lblHelp"_s);
        ASSERT_NE(help, nullptr);
    }

    // Confirms that the control really took the focus; otherwise the help text compared next would
    // belong to another field.
    void focus(const QString& name)
    {
        control(name)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), name);
    }

    // The dialog's widget tree owns the label, so the pointer is good only while that dialog
    // lives.
    CaptionLabel* help = nullptr;
};

TEST_F(OptionsHelpTest, TheFirstFieldsHelpShowsFromTheStart)
{
    openShown();
    EXPECT_EQ(help->text(), optionsHelpText(u"txtBlockNameFilter"_s));
    EXPECT_TRUE(help->text().startsWith(u"Blocknamnsfiltret används"_s));
}

// The help texts' shapes as written: where carriage returns stand and the
// blanks at the edges that must survive.
struct HelpCase {
    const char* control;
    int carriageReturns;
    const char* begins;
    const char* ends;
};

TEST_F(OptionsHelpTest, EachFieldShowsItsTextWhenItTakesTheFocus)
{
    // txtBlockNameFilter has the focus when the dialog opens, so its row stands last: every row
    // then moves the focus to a control that does not yet have it.
    const HelpCase cases[] = {
        {"txtStringPrefix", 2, "Textsträngsprefix finns", "andra inte påverkas."},
        {"txtTagFilter", 2, "Taglistan används", "vilka tagar attributen har."},
        {"txtFormName", 0, "Används endast", "blocknamnetpå ritningshuvudet i Tessmark."},
        {"txtPageTag", 0, "Används endast",
         "'Attributtag bladnummer'.Standarsvärdet är BLAD, "
         "som är attributtagenför bladnummer i Tessmark."},
        {"txtMinLengthExport", 0, "Används endast", "hamnar i ordlistan."},
        {"chkTexts", 0, "Med rutan ikryssad bearbetas", "som annars ignoreras."},
        {"chkSingleTranslation", 0, "Med rutan ikryssad testas", "blir korrekt översatt."},
        {"chkExact", 0, "Markera den här rutan", "ritningens textsträng."},
        {"cmdColor", 2, "När en text till en del", "för att inte välja en färg."},
        {"chkIgnoreNumeric", 1, "När en ordlista skapas",
         "decimaltecken. \rInställningen har ingen påverkan på översättningsfunktionen av "
         "ritningar. "},
        {"txtBlockNameFilter", 2, "Blocknamnsfiltret", "anger man TSMB* i skrivrutan."},
    };
    openShown();
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.control);
        focus(QString::fromUtf8(c.control));
        const QString text = help->text();
        EXPECT_EQ(text, optionsHelpText(QString::fromUtf8(c.control)));
        EXPECT_EQ(text.count(QChar(13)), c.carriageReturns);
        EXPECT_FALSE(text.contains(u'\n'));
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.begins)));
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.ends)));
    }
    // Matches the eleven rows above; a control that gains a help text without a row here fails
    // this check.
    EXPECT_EQ(optionsHelpControls().size(), 11);
}

TEST_F(OptionsHelpTest, TheTextsKeepTheirBlanksAroundTheBreaks)
{
    // Trimming or collapsing blanks would fail here: two texts have a blank before the break, the
    // third has none, and chkExact has two blanks in mid-sentence.
    EXPECT_TRUE(optionsHelpText(u"txtBlockNameFilter"_s).contains(u"texter. \r\rVill man"_s));
    EXPECT_TRUE(optionsHelpText(u"txtTagFilter"_s).contains(u"skapas. \r\rAnvänd"_s));
    EXPECT_TRUE(optionsHelpText(u"txtStringPrefix"_s).contains(u"orörda.\r\rMed två"_s));
    EXPECT_TRUE(optionsHelpText(u"chkExact"_s).contains(u"i ordlistan.  Med rutan"_s));
}

TEST_F(OptionsHelpTest, TheBracketBoxHasNoTextAndLeavesTheLastOne)
{
    openShown();
    // Gives the label a known text first, so that "left alone" can be told from "cleared".
    focus(u"chkTexts"_s);
    focus(u"chkBracketExport"_s);
    EXPECT_EQ(help->text(), optionsHelpText(u"chkTexts"_s));
    // Nor do the three buttons on the right.
    focus(u"cmdSaveAs"_s);
    EXPECT_EQ(help->text(), optionsHelpText(u"chkTexts"_s));
}

// Rows of the label that hold any dark ink.
int inkedRows(QWidget& label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    // DrawChildren without DrawWindowBackground leaves the background out, so the white filled in
    // here is what remains between the letters.
    image.fill(Qt::white);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Lightness runs from 0 to 255. One dark pixel is enough for a row, and the break
            // keeps it from being counted twice.
            if (image.pixelColor(x, y).lightness() < 128) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST_F(OptionsHelpTest, ACarriageReturnBreaksTheLineOnScreenButStaysInTheText)
{
    CaptionLabel label;
    label.setWordWrap(true);
    label.resize(300, 80);
    label.setText(u"Inställningen"_s);
    const int oneLine = inkedRows(label);
    label.setText(u"Inställningen\rInställningen"_s);
    EXPECT_EQ(label.text(), u"Inställningen\rInställningen"_s);
    EXPECT_EQ(label.shownText(), u"Inställningen"_s + QChar::LineSeparator + u"Inställningen"_s);
    // Drawn side by side, the two words would ink about as many rows as one; only a real second
    // line doubles the count.
    EXPECT_GE(inkedRows(label), 2 * oneLine);
    label.setText(u"Inställningen\r\rInställningen"_s); // an empty line between
    EXPECT_EQ(label.shownText().count(QChar::LineSeparator), 2);
}

TEST_F(OptionsHelpTest, HelpLabelShowsTheFocusedTextWithItsBreaks)
{
    openShown();
    focus(u"chkIgnoreNumeric"_s);
    EXPECT_EQ(help->shownText().count(QChar::LineSeparator), 1);
    EXPECT_FALSE(help->shownText().contains(QChar(13)));
}

} // namespace
