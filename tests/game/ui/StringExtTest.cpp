/*
 * Runs StringExt::Truncate over a table of texts and limits and compares each result.
 */
#include <gtest/gtest.h>

#include "game/ui/StringExt.h"

namespace {

using Code::Game::UI::StringExt;

TEST(StringExtTest, TruncateKeepsShortTextsAndCutsLongOnesWithoutAddingAnything)
{
    struct Case {
        const char* value;
        int limit;
        const char* expected;
    };
    // The minus sign takes one of the five places, so -2147483648 becomes -2147; a limit of 0 or
    // -1 gives an empty text.
    for (const Case c : {Case{"", 5, ""}, Case{"abc", 5, "abc"}, Case{"12345", 5, "12345"}, Case{"123456", 5, "12345"},
                         Case{"1000000", 5, "10000"}, Case{"-2147483648", 5, "-2147"}, Case{"abc", 0, ""},
                         Case{"abc", -1, ""}, Case{"abc", 3, "abc"}}) {
        EXPECT_EQ(StringExt::Truncate(c.value, c.limit), c.expected) << '"' << c.value << "\" limit " << c.limit;
    }
}

} // namespace
