// Which number formats show a date or a time, and how such a number reads.
#include "platform/sheet/xls/DateNumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kalvento::sheet;

namespace {

// One call to numberShape. The number and the code belong together, because the same index gives a
// different shape once a code comes with it: 14 alone is a Date, 14 with "0.00" is Plain.
struct ShapeCase {
    uint16_t index;
    // Empty where the index alone must decide; otherwise the code wins over the index.
    const char* code;
    NumberShape shape;
};

class NumberShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(NumberShapeTest, FollowsTheFormatsFields)
{
    // The cases have no name generator, so gtest only numbers them; the index and code in the
    // message tell which one failed.
    EXPECT_EQ(numberShape(GetParam().index, QString::fromUtf8(GetParam().code)), GetParam().shape)
        << GetParam().index << " " << GetParam().code;
}

// The letters d, m, h, s and y count only as live fields. Quoted, escaped or padding letters
// ("dagar", \d, _m) and those in a colour or locale tag ([Red], [$-41D]) leave the format Plain,
// while the bracketed [h] still counts as hours. An m is a month by itself or beside d, but
// minutes beside h or s.
INSTANTIATE_TEST_SUITE_P(
    Formats, NumberShapeTest,
    ::testing::Values(
        // Built-in formats, known by their number alone.
        ShapeCase{0, "", NumberShape::Plain}, ShapeCase{2, "", NumberShape::Plain},
        ShapeCase{14, "", NumberShape::Date}, ShapeCase{17, "", NumberShape::Date},
        ShapeCase{18, "", NumberShape::Time}, ShapeCase{22, "", NumberShape::DateTime},
        ShapeCase{45, "", NumberShape::Time}, ShapeCase{47, "", NumberShape::Time},
        ShapeCase{49, "", NumberShape::Plain},
        // A workbook's own codes, also where they replace a built-in number.
        ShapeCase{164, "yyyy-mm-dd", NumberShape::Date}, ShapeCase{14, "0.00", NumberShape::Plain},
        ShapeCase{164, "d/m", NumberShape::Date}, ShapeCase{164, "mmm", NumberShape::Date},
        ShapeCase{164, "mm:ss", NumberShape::Time}, ShapeCase{164, "h:mm AM/PM", NumberShape::Time},
        ShapeCase{164, "[h]:mm", NumberShape::Time},
        ShapeCase{164, "yyyy-mm-dd hh:mm", NumberShape::DateTime},
        ShapeCase{164, "General", NumberShape::Plain},
        ShapeCase{164, "0.00E+00", NumberShape::Plain},
        ShapeCase{164, "#,##0 \"dagar\"", NumberShape::Plain},
        ShapeCase{164, "[$-41D]#,##0", NumberShape::Plain},
        ShapeCase{164, "[Red]0.0", NumberShape::Plain}, ShapeCase{164, "0\\d", NumberShape::Plain},
        ShapeCase{164, "0_m", NumberShape::Plain}, ShapeCase{164, "@", NumberShape::Plain}));

struct TextCase {
    // Days since the epoch, with the time as a fraction of a day: .25 is 06:00.
    double value;
    NumberShape shape;
    // Moves day 0 to 1904-01-01, which puts the same date 1462 lower: 45352 becomes 43890.
    bool dates1904;
    const char* text;
};

class NumberTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, ShowsTheNumberInItsShape)
{
    EXPECT_EQ(numberText(GetParam().value, GetParam().shape, GetParam().dates1904),
              QString::fromUtf8(GetParam().text));
}

// Date drops the fraction, so 45352.9 stays on 1 March. DateTime rounds first: .999999 of a day is
// 86399.9 seconds, which becomes 86400 and must move the date too. Serial 60 has no real calendar
// day, so date arithmetic alone can't produce it, and the serials on either side need offsets one
// day apart.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTextTest,
    ::testing::Values(TextCase{12, NumberShape::Plain, false, "12"},
                      TextCase{45352, NumberShape::Date, false, "2024-03-01"},
                      TextCase{45352.9, NumberShape::Date, false, "2024-03-01"},
                      TextCase{43890, NumberShape::Date, true, "2024-03-01"},
                      TextCase{0, NumberShape::Date, true, "1904-01-01"},
                      // The 1900 system's phantom leap day and the days around it.
                      TextCase{59, NumberShape::Date, false, "1900-02-28"},
                      TextCase{60, NumberShape::Date, false, "1900-02-29"},
                      TextCase{61, NumberShape::Date, false, "1900-03-01"},
                      TextCase{1, NumberShape::Date, false, "1900-01-01"},
                      TextCase{0.5, NumberShape::Time, false, "12:00:00"},
                      // Rounded to the second, carrying into the next day.
                      TextCase{45352.999999, NumberShape::DateTime, false, "2024-03-02 00:00:00"},
                      TextCase{45352.25, NumberShape::DateTime, false, "2024-03-01 06:00:00"},
                      TextCase{2958465, NumberShape::Date, false, "9999-12-31"},
                      // Outside the calendar the number shows as it is.
                      TextCase{2958466, NumberShape::Date, false, "2958466"},
                      TextCase{-1, NumberShape::Date, false, "-1"},
                      TextCase{std::numeric_limits<double>::quiet_NaN(), NumberShape::Date, false,
                               "#NUM!"}));

} // namespace
