#include "platform/sheet/xls/GeneralNumberFormat.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using kalvento::sheet::formatGeneral;

namespace {

struct Case {
    double value;
    const char* shown; // with the Swedish decimal comma the tests pin
};

class GeneralFormatTest : public ::testing::TestWithParam<Case> {};

TEST_P(GeneralFormatTest, ShowsTheNumberInFull)
{
    EXPECT_EQ(formatGeneral(GetParam().value), QString::fromUtf8(GetParam().shown))
        << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, GeneralFormatTest,
    ::testing::Values(
        Case{12, "12"}, Case{12.5, "12,5"}, Case{0.1, "0,1"}, Case{-3, "-3"}, Case{0, "0"},
        Case{-0.0, "0"}, Case{2.5, "2,5"}, Case{1e10, "10000000000"},
        // Article numbers typed as numbers: every digit, no exponent.
        Case{123456789012.0, "123456789012"}, Case{999999999999999.0, "999999999999999"},
        Case{100000000000000.0, "100000000000000"}, Case{99999999999.7, "99999999999,7"},
        Case{12345.678901234, "12345,678901234"},
        // At most 15 significant digits, as a spreadsheet keeps them.
        Case{1.0 / 3.0, "0,333333333333333"}, Case{-2.0 / 3.0, "-0,666666666666667"},
        Case{0.1 + 0.2, "0,3"}, Case{1234567890.123456789, "1234567890,12346"},
        // From 10^15 up and below 10^-4 an exponent.
        Case{1e15, "1E+15"}, Case{123456789012345678.0, "1,23456789012346E+17"},
        Case{1e20, "1E+20"}, Case{1.5e100, "1,5E+100"}, Case{0.0001, "0,0001"},
        Case{0.00001, "1E-05"}, Case{1e-10, "1E-10"}, Case{-1.25e-20, "-1,25E-20"},
        Case{std::numeric_limits<double>::denorm_min(), "5E-324"}, Case{std::nan(""), "#NUM!"},
        Case{-std::numeric_limits<double>::infinity(), "#NUM!"}));

// A number of up to 15 significant digits reads back as the same number with
// the user's locale, and its text is no longer than it must be.
TEST(GeneralFormat, FifteenDigitsReadBackExactly)
{
    std::mt19937_64 random(12345);
    std::uniform_int_distribution<long long> mantissa(1, 999999999999999);
    std::uniform_int_distribution<int> scale(-20, 20);
    const QLocale locale;
    for (int i = 0; i < 20000; ++i) {
        const long long digits = mantissa(random);
        const double value =
            std::stod(std::to_string(digits) + "e" + std::to_string(scale(random)));
        const QString text = formatGeneral(value);
        bool ok = false;
        EXPECT_EQ(locale.toDouble(text, &ok), value) << text.toStdString();
        EXPECT_TRUE(ok) << text.toStdString();
        // No more digits than the number has: zeros at either end aside.
        const QRegularExpression zeros(QStringLiteral("^0+|0+$"));
        const QString significant = QString::number(digits).remove(zeros);
        const QString shown = text.section(QLatin1Char('E'), 0, 0)
                                  .remove(QLatin1Char('-'))
                                  .remove(locale.decimalPoint())
                                  .remove(zeros);
        EXPECT_LE(shown.size(), significant.size()) << text.toStdString();
    }
}

// The decimal separator is the user's.
TEST(GeneralFormat, TakesTheLocalesDecimalSeparator)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formatGeneral(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(formatGeneral(1.5e-7), QStringLiteral("1.5E-07"));
    EXPECT_EQ(formatGeneral(1234567.0), QStringLiteral("1234567")) << "no group separators";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formatGeneral(12.5), QStringLiteral("12,5"));
    QLocale::setDefault(before);
    EXPECT_EQ(formatGeneral(12.5), QStringLiteral("12,5"));
}

} // namespace
