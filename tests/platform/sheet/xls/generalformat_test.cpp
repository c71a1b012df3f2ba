#include "platform/sheet/xls/GeneralNumberFormat.h"

#include <gtest/gtest.h>

using kalvento::sheet::formatGeneral;

namespace {

struct Case {
    double value;
    const char* shown;
};

class GeneralFormatTest : public ::testing::TestWithParam<Case> {};

TEST_P(GeneralFormatTest, ShowsNumberAsSpreadsheetDoes)
{
    EXPECT_EQ(formatGeneral(GetParam().value), QLatin1String(GetParam().shown)) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, GeneralFormatTest,
    ::testing::Values(Case{12, "12"}, Case{1.5, "1.5"}, Case{0.1, "0.1"}, Case{-3, "-3"},
                      Case{0, "0"}, Case{-0.0, "0"}, Case{1e20, "1E+20"},
                      Case{12345678901.0, "12345678901"},  // 11 digits still fit
                      Case{123456789012.0, "1.23457E+11"}, // 12 do not
                      Case{99999999999.7, "1E+11"},        // rounding carries over
                      Case{1.0 / 3.0, "0.333333333"}, Case{-2.0 / 3.0, "-0.666666667"},
                      Case{12345.678901234, "12345.6789"}, Case{0.00001, "0.00001"},
                      Case{1e-10, "1E-10"}, Case{1.5e100, "1.5E+100"}, Case{-1.25e-20, "-1.25E-20"},
                      Case{2.5, "2.5"}, Case{1e10, "10000000000"}));

} // namespace
