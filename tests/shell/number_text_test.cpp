// The dialogs' numbers as text: read and written alike under every locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "shell/number_text.h"
#include "tests/platform/comma_locale.h"

namespace {

// Leading blanks and one sign are accepted, and reading stops at the first character that is not a
// digit: "1.9" gives 1, and "- 5" gives 0 because a blank follows the sign. Values beyond 32 bits
// stop at the nearest limit, so 2147483648 reads as 2147483647.
TEST(NumberText, IntegersReadTheirLeadingDigitsAndSaturate) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max(), MIN = std::numeric_limits<int32_t>::min();
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42", 42},           {"  42abc", 42},
        {"abc", 0},           {"", 0},
        {"-5", -5},           {"+7", 7},
        {"- 5", 0},           {"1.9", 1},
        {"10001", 10001},     {"2147483647", MAX},
        {"2147483648", MAX},  {"99999999999", MAX},
        {"-2147483648", MIN}, {"-99999999999", MIN},
        {"007", 7},           {"--1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_leading_int(c.text), c.value) << '"' << c.text << '"';
    // 5000 digits would overflow any built-in integer, so the limit has to be applied while
    // reading, not after.
    EXPECT_EQ(parse_leading_int(std::string(5000, '9')), MAX) << "any run of digits";
}

// The result is always finite. Words such as "nan" and "inf" and the hexadecimal "0x10", which
// strtod would accept, read as 0 here, and so does "1e999", which is too large for a double.
TEST(NumberText, FloatingValuesAreNumbersOrZero) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2.25", 2.25},   {"1.50", 1.5},      {" 0.5", 0.5}, {".5", 0.5}, {"-1.5", -1.5}, {"+3", 3.0},
        {"1e3", 1000},    {"1.0005", 1.0005}, {"2,25", 2.0}, {"7x", 7.0}, {"abc", 0},     {"", 0},
        {".", 0},         {"+-1", 0},         {"nan", 0},    {"NaN", 0},  {"-nan", 0},    {"inf", 0},
        {"-infinity", 0}, {"1e999", 0},       {"1e-999", 0}, {"0x10", 0},
    };
    for (const auto& c : cases) {
        const double value = parse_leading_number(c.text);
        EXPECT_TRUE(std::isfinite(value)) << c.text;
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

// "%g" keeps six significant digits, so 1234567 becomes 1.23457e+06. It changes to an exponent
// below 0.0001, which is why 0.0001 and 0.00001 are both listed.
TEST(NumberText, FormattingMatchesPercentGInTheCLocale) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1500 * 0.001, "1.5"}, {1000 * 0.001, "1"},        {2250 * 0.001, "2.25"},
        {100000.0, "100000"},  {1234567.0, "1.23457e+06"}, {0.0001, "0.0001"},
        {0.00001, "1e-05"},    {1.0005, "1.0005"},         {0.0, "0"},
        {-2.5, "-2.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_number(c.value), c.text) << c.value;
    // Every zoom factor the dialog can hold, in thousandths, against the C library's own "%g".
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char reference[32];
    // A step of 997 shares no factor with 10, so the last digits keep changing. That gives about
    // 100,000 values up to 99999.1.
    for (uint32_t thousandths = 0; thousandths <= 100000000; thousandths += 997) {
        std::snprintf(reference, sizeof reference, "%g", thousandths * 0.001);
        ASSERT_EQ(format_number(thousandths * 0.001), reference) << thousandths;
    }
}

// Compares both readers with the C library on 20,000 short texts, most of them malformed.
TEST(NumberText, ReadsAsTheCLibraryDoesInTheCLocale) {
    // Random texts of digits, signs, points, exponents and blanks against strtol and strtod.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // The seed is fixed, so a failing text comes up again on the next run with the same library.
    std::mt19937 random(20261215);
    // There is no x, n, i or comma in the alphabet, so hexadecimal numbers, "nan" and "inf", where
    // the reader differs from strtod on purpose, cannot occur.
    const std::string alphabet = "0123456789.+-eE \t";
    std::uniform_int_distribution<size_t> length(0, 14), pick(0, alphabet.size() - 1);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (size_t n = length(random); n > 0; --n) text += alphabet[pick(random)];
        SCOPED_TRACE('"' + text + '"');
        const long integer = std::strtol(text.c_str(), nullptr, 10);
        // Where long has 64 bits, strtol does not stop at the 32-bit limits, so its result is
        // clamped before comparing.
        ASSERT_EQ(parse_leading_int(text), std::clamp<long>(integer, INT32_MIN, INT32_MAX));
        // strtod sets errno on a range error but does not clear it on success, so an old ERANGE
        // would send the next text down the wrong branch.
        errno = 0;
        const double value = std::strtod(text.c_str(), nullptr);
        const double ours = parse_leading_number(text);
        ASSERT_TRUE(std::isfinite(ours));
        if (errno == ERANGE)
            ASSERT_TRUE(ours == 0.0 || ours == value) << "out of range reads as 0";
        else
            ASSERT_EQ(ours, value);
    }
}

TEST(NumberText, ACommaLocaleChangesNothing) {
    const std::string locale = comma_locale();
    // An empty name means that no such locale could be had; the test is then skipped, not passed
    // without having checked anything.
    if (locale.empty()) GTEST_SKIP() << "no comma-decimal locale: de_DE.UTF-8 is neither installed nor buildable here";
    ASSERT_TRUE(std::setlocale(LC_ALL, locale.c_str()));
    char text[16];
    std::snprintf(text, sizeof text, "%g", 1.5);
    EXPECT_STREQ(text, "1,5") << "the locale does bite the C library";
    EXPECT_EQ(format_number(1.5), "1.5");
    EXPECT_EQ(parse_leading_number("2.25"), 2.25);
    EXPECT_EQ(parse_leading_number("2,25"), 2.0);
    // The point ends the integer even where a locale uses it to group thousands, so this is 1 and
    // not 1000.
    EXPECT_EQ(parse_leading_int("1.000"), 1);
    // The locale belongs to the whole process, and other tests here require "C", so it has to be
    // put back.
    std::setlocale(LC_ALL, "C");
}

}   // namespace
