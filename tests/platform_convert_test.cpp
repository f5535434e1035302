/*
 * Checks the text-to-number conversions, the checked integer arithmetic and the line-break helper.
 * Each conversion test first feeds accepted strings with their expected values. It then feeds
 * rejected strings, each of which must throw PlatformError with a message that quotes the input
 * exactly as given.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/checked.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/messages.h"

namespace zra {
namespace {

TEST(Convert, Integers) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    // The int32 limits are accepted exactly, as are leading zeros and a single plus sign.
    const Case good[] = {{"0", 0},       {"12", 12},          {"-3", -3},          {"+7", 7},
                         {"007", 7},     {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}};
    for (const auto& c : good) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;

    // Rejected here: empty or sign-only text, surrounding spaces, fractions, prefixes such as 0x
    // or $, trailing junk, a value one past either int32 limit, and a doubled sign.
    for (std::string bad : {"", "-", "+", " 1", "1 ", "1.5", "0x10", "$10", "12a", "2147483648", "-2147483649",
                            "99999999999999999999", "--1"}) {
        try {
            StrToInt(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const PlatformError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + bad + "' is not a valid integer value");
        }
    }
}

TEST(Convert, Reals) {
    struct Case {
        std::string text;
        double value;
    };
    const Case good[] = {{"1.0", 1.0}, {"2", 2.0}, {"-.5", -0.5}, {"5.", 5.0}, {"+2.5e1", 25.0}, {"1E-2", 0.01}};
    for (const auto& c : good) EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;

    // Besides malformed forms, these are refused: the words inf and nan, hexadecimal floats, a
    // comma as the decimal mark, and 1e999, which overflows a double.
    for (std::string bad : {"", ".", "-", "e5", "1e", "1.0.0", "inf", "nan", "0x1p3", "1,5", " 1", "1e999"}) {
        try {
            StrToFloat(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const PlatformError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + bad + "' is not a valid floating point value");
        }
    }
}

TEST(Checked, OverflowThrowsIntegerOverflow) {
    // 46340 squared is 2147395600, still below INT32_MAX = 2147483647, while 46341 squared is
    // 2147488281, which overflows.
    EXPECT_EQ(CheckedMul<std::int32_t>(46340, 46340), 2147395600);
    EXPECT_EQ(CheckedAdd<std::int32_t>(INT32_MAX - 1, 1), INT32_MAX);
    try {
        CheckedMul<std::int32_t>(46341, 46341);
        ADD_FAILURE();
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Integer overflow");
    }
    EXPECT_THROW(CheckedSub<std::int32_t>(INT32_MIN, 1), PlatformError);
    EXPECT_THROW(CheckedCast<std::int32_t>(std::int64_t{1} << 31), PlatformError);
    EXPECT_THROW(CheckedCast<std::uint16_t>(-1), PlatformError);
    EXPECT_EQ(CheckedCast<std::uint16_t>(65535), 65535);
}

TEST(Messages, LineBreaksPrintAsNewlines) {
    // Each \n\r pair becomes a single \n, while \r\n is left as it is.
    EXPECT_EQ(PlainLineBreaks("a\n\rb\n\rc"), "a\nb\nc");
    EXPECT_EQ(PlainLineBreaks("a\r\nb\n"), "a\r\nb\n");
}

}  // namespace
}  // namespace zra
