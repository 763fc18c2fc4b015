// Once the toolkit has started, the C library still reads and writes numbers with a point,
// whatever the user's locale says; the rest of that locale stays.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "comma_locale.h"
#include "platform/test_driver.h"

namespace {

TEST(Locale, NumbersKeepTheirPointAfterTheToolkitStarts) {
    const std::string locale = comma_locale();
    if (locale.empty()) GTEST_SKIP() << "no comma-decimal locale: de_DE.UTF-8 is neither installed nor buildable here";
    // The user's locale, as the toolkit reads it at its start.
    setenv("LC_ALL", locale.c_str(), 1);
    test_start();
    char text[16];
    std::snprintf(text, sizeof text, "%g", 1.5);
    EXPECT_STREQ(text, "1.5");
    EXPECT_EQ(std::atof("2.25"), 2.25);
    EXPECT_NE(std::string(std::setlocale(LC_CTYPE, nullptr)).find("de_DE"), std::string::npos)
        << "the toolkit did take the user's locale";
}

}   // namespace
