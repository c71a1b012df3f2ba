/*
 * Checks the functions that translate between the program's own file filters, titles and buttons
 * and those of Qt, without opening any dialog. Filters and answers are tables of cases run through
 * parameterised suites; the title has a plain test, as it depends on the application's display
 * name.
 */
#include "platform/desktop/widgets/FileDialogFilter.h"
#include "platform/desktop/widgets/MessageBoxMapping.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace kalvento::desktop;
using namespace Qt::StringLiterals;

namespace {

// The filter is written as description|patterns pairs joined by bars. The name becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct FilterCase {
    const char* name;
    QString filter;
    QStringList expected;
};

class FileDialogFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileDialogFilterTest, BecomesQtNameFilters)
{
    EXPECT_EQ(qtNameFilters(GetParam().filter), GetParam().expected);
}

// Qt reads the patterns from the last parentheses, so they are appended even when the description
// already shows them. "*.dwg; *.dxf" becomes "*.dwg *.dxf", and "*.*" becomes "*", since in Qt the
// former would miss names without a dot.
INSTANTIATE_TEST_SUITE_P(
    Filters, FileDialogFilterTest,
    ::testing::Values(
        FilterCase{"Empty", u""_s, {}},
        FilterCase{
            "OnePair", u"Excel-arbetsbok (*.xls)|*.xls"_s, {u"Excel-arbetsbok (*.xls) (*.xls)"_s}},
        FilterCase{"SeveralPairs",
                   u"Inställningar|*.ini|Alla filer (*.*)|*.*"_s,
                   {u"Inställningar (*.ini)"_s, u"Alla filer (*.*) (*)"_s}},
        FilterCase{
            "PatternListWithBlanks", u"Ritningar|*.dwg; *.dxf"_s, {u"Ritningar (*.dwg *.dxf)"_s}},
        FilterCase{"TrailingDescriptionWithoutPattern", u"Text|*.txt|Rest"_s, {u"Text (*.txt)"_s}},
        FilterCase{"EmptyPatternMeansEveryFile", u"Allt|"_s, {u"Allt (*)"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxTitleTest, AnEmptyTitleShowsTheProgramsTitle)
{
    // The display name is global to the process and stays set after this test.
    QGuiApplication::setApplicationDisplayName(u"Kalvento för AutoCAD"_s);
    EXPECT_EQ(messageBoxTitle(QString()), u"Kalvento för AutoCAD"_s);
    EXPECT_EQ(messageBoxTitle(u"Ordlista"_s), u"Ordlista"_s);
}

struct AnswerCase {
    Buttons buttons;
    QMessageBox::StandardButton clicked;
    Answer expected;
};

class MessageBoxAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, TheClickedButtonGivesTheAnswer)
{
    EXPECT_EQ(answerFor(GetParam().clicked, GetParam().buttons), GetParam().expected);
}

// A button outside the set falls back to a fixed answer: Cancel for YesNoCancel, Abort for
// AbortRetryIgnore, and Yes for YesNo, which has no button for backing out.
INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBoxAnswerTest,
    ::testing::Values(AnswerCase{Buttons::Ok, QMessageBox::Ok, Answer::Ok},
                      AnswerCase{Buttons::OkCancel, QMessageBox::Cancel, Answer::Cancel},
                      AnswerCase{Buttons::AbortRetryIgnore, QMessageBox::Ignore, Answer::Ignore},
                      AnswerCase{Buttons::AbortRetryIgnore, QMessageBox::Retry, Answer::Retry},
                      AnswerCase{Buttons::YesNoCancel, QMessageBox::No, Answer::No},
                      AnswerCase{Buttons::YesNo, QMessageBox::Yes, Answer::Yes},
                      AnswerCase{Buttons::RetryCancel, QMessageBox::Retry, Answer::Retry},
                      // Closed without one of its buttons.
                      AnswerCase{Buttons::YesNoCancel, QMessageBox::NoButton, Answer::Cancel},
                      AnswerCase{Buttons::AbortRetryIgnore, QMessageBox::NoButton, Answer::Abort},
                      AnswerCase{Buttons::YesNo, QMessageBox::Cancel, Answer::Yes}));

} // namespace
