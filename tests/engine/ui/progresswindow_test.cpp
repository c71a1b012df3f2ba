/*
 * Drives a progress form through its numbered setters and reads the result back from the child
 * widgets, looked up by object name. The fixture builds a new form for each test, so a range or
 * text set in one does not reach the next. The form is shown only where visibility is checked; the
 * other tests read properties of a window that was never shown.
 */
#include "engine/ui/frmProgress.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace kalvento;
using namespace Qt::StringLiterals;

namespace {

class ProgressWindowTest : public ::testing::Test {
protected:
    QProgressBar* bar(int number) const
    {
        // findChild gives null for an unknown name and the tests dereference the result at once,
        // so the object names ProgressBar1 to ProgressBar3 must stay as they are in the form.
        return form.findChild<QProgressBar*>(u"ProgressBar"_s + QString::number(number));
    }
    QLabel* line(int number) const
    {
        return form.findChild<QLabel*>(u"lbl"_s + QString::number(number));
    }

    frmProgress form;
};

TEST_F(ProgressWindowTest, OpensWithEmptyLinesAndBarsFromZeroToHundred)
{
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(line(i)->text().isEmpty());
        EXPECT_EQ(bar(i)->minimum(), 0);
        EXPECT_EQ(bar(i)->maximum(), 100);
        EXPECT_EQ(bar(i)->value(), 0);
    }
    EXPECT_FALSE(line(1)->wordWrap());
    EXPECT_TRUE(line(2)->wordWrap());
    EXPECT_TRUE(line(3)->wordWrap());
}

TEST_F(ProgressWindowTest, EachLineAndBarIsAddressedByItsNumber)
{
    form.setLine(2, u"Bearbetar 4 attributblock ..."_s);
    form.setBarMaximum(3, 8);
    form.setBarValue(3, 5);

    EXPECT_TRUE(line(1)->text().isEmpty());
    EXPECT_EQ(line(2)->text(), u"Bearbetar 4 attributblock ..."_s);
    EXPECT_EQ(bar(3)->maximum(), 8);
    EXPECT_EQ(bar(3)->value(), 5);
    EXPECT_EQ(bar(2)->maximum(), 100);

    // Numbers outside 1..3 change nothing.
    form.setLine(0, u"x"_s);
    form.setLine(4, u"x"_s);
    form.setBarMaximum(4, 7);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(line(i)->text(), u"x"_s);
}

// A word-list job on a host that counts from 0 sets a maximum of 0 for a
// drawing with one block reference; the bar keeps its previous maximum
// instead of turning into a busy indicator.
TEST_F(ProgressWindowTest, AMaximumNotAboveZeroIsRefused)
{
    for (const int refused : {0, -1, -32768}) {
        SCOPED_TRACE(refused);
        // Set afresh in each round, so that a refused value is always compared with 7 and 3 and
        // not with what the round before left.
        form.setBarMaximum(2, 7);
        form.setBarValue(2, 3);
        form.setBarMaximum(2, refused);
        EXPECT_EQ(bar(2)->maximum(), 7);
        EXPECT_EQ(bar(2)->value(), 3);
    }
}

TEST_F(ProgressWindowTest, AValueOutsideTheRangeLeavesTheBarAsItWas)
{
    form.setBarMaximum(1, 3);
    form.setBarValue(1, 2);
    form.setBarValue(1, 4);
    EXPECT_EQ(bar(1)->value(), 2);
    form.setBarValue(1, -1);
    EXPECT_EQ(bar(1)->value(), 2);
}

TEST_F(ProgressWindowTest, HidingTheTextLineHidesLineThreeAndBarThreeOnly)
{
    form.setTextLineVisible(false);
    form.show();
    EXPECT_FALSE(line(3)->isVisible());
    EXPECT_FALSE(bar(3)->isVisible());
    for (int i = 1; i <= 2; ++i) {
        EXPECT_TRUE(line(i)->isVisible());
        EXPECT_TRUE(bar(i)->isVisible());
    }

    form.setTextLineVisible(true);
    EXPECT_TRUE(line(3)->isVisible());
    EXPECT_TRUE(bar(3)->isVisible());
}

} // namespace
