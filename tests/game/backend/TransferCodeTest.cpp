// The transfer code: what it looks like, and how forgivingly what a player types is read.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "game/backend/TransferCode.h"

namespace {

using Code::Game::TransferCode;

TEST(TransferCodeTest, FreshCodesAreTwelveCodeCharactersInThreeGroupsAndDiffer)
{
    // The classes leave out I, L, O and U, and regex_match must cover the whole string, so a
    // missing or extra group fails too.
    const std::regex shown("[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const TransferCode code = TransferCode::Generate();
        EXPECT_TRUE(std::regex_match(code.Shown(), shown)) << code.Shown();
        EXPECT_EQ(code.LoginId(), "move-" + code.Characters());
        EXPECT_EQ(TransferCode::Parse(code.Shown()), code);
        seen.insert(code.Characters());
    }
    // The set drops repeats, so its size reaches 200 only if no two generated codes were equal.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(TransferCodeTest, TypedCodesAreReadAsCrockfordSays)
{
    struct Case {
        const char* typed;
        const char* read; // nullptr: not a code
    };
    const Case cases[] = {
        {"7KQ2-M9XD-4TPA", "7KQ2M9XD4TPA"},
        {"7kq2m9xd4tpa", "7KQ2M9XD4TPA"},
        {" 7kq2 m9xd-4tpa ", "7KQ2M9XD4TPA"},
        {"IL0O-iloo-1100", "11001100"
                           "1100"},
        {"7KQ2-M9XD-4TPU", nullptr}, // U is no code character
        {"7KQ2-M9XD-4TP", nullptr},
        {"7KQ2-M9XD-4TPAA", nullptr},
        {"7KQ2_M9XD_4TPA", nullptr},
        {"", nullptr},
        {"\xc3\xa9KQ2-M9XD-4TPA", nullptr},
    };
    for (const Case& c : cases) {
        const auto code = TransferCode::Parse(c.typed);
        if (!c.read) {
            EXPECT_FALSE(code) << c.typed;
            continue;
        }
        // Stops the test on an empty result, before the dereference below; the remaining rows are
        // then not run.
        ASSERT_TRUE(code) << c.typed;
        EXPECT_EQ(code->Characters(), c.read) << c.typed;
    }
}

} // namespace
