// The board name made from the profile and read back from a board row.
#include <gtest/gtest.h>

#include <string>

#include "game/board/BoardName.h"

namespace {

using Code::Game::ECountry;
using Code::Game::Board::BoardName;

TEST(BoardNameTest, TheProfilesNameIsFittedAndTaggedWithTheCountry)
{
    struct Case {
        std::string typed;
        ECountry country;
        std::string shown;
    };
    // The tag counts towards the 25: " [SWI]" takes 6 and leaves 19 for the name, " [NL]" takes 5
    // and leaves 20. The limit is in characters, not bytes: the 18 Japanese characters take 54
    // bytes in UTF-8 and still fit whole. Names under three characters are padded with an
    // underscore, blank ones become "Player", and control characters and invalid bytes are
    // dropped.
    const Case cases[] = {
        {"Ada", ECountry::NL, "Ada [NL]"},
        {"Al", ECountry::DEN, "Al_ [DEN]"},
        {"", ECountry::BE, "Player [BE]"},
        {"   ", ECountry::BE, "Player [BE]"},
        {"  Zoë  ", ECountry::FR, "Zoë [FR]"},
        {"Bartholomew Featherstonehaugh", ECountry::SWI, "Bartholomew Feather [SWI]"}, // cut to 25 in all
        {"Bartholomew Featherstone", ECountry::NL, "Bartholomew Feathers [NL]"},
        {"Jan Van Der Berg Junior X", ECountry::NL, "Jan Van Der Berg Jun [NL]"},
        {"Ana María de la Luz", ECountry::SP, "Ana María de la Luz [SP]"},
        {"日本の選手たちの名前はとても長いです", ECountry::EN, "日本の選手たちの名前はとても長いです [EN]"},
        {"Tab\tand\nnewline", ECountry::PL, "Tabandnewline [PL]"},
        {"Bad\xff\xfe", ECountry::PL, "Bad [PL]"},
        {"Nineteen characters X", ECountry::NL, "Nineteen characters [NL]"}, // the cut's trailing space goes
    };
    for (const Case& c : cases) EXPECT_EQ(BoardName::Compose(c.typed, c.country), c.shown) << c.typed;
}

TEST(BoardNameTest, ARowsNameGivesBackTheNameAndTheFlag)
{
    const BoardName tagged = BoardName::Parse("Ada [NL]");
    EXPECT_EQ(tagged.Name, "Ada");
    EXPECT_EQ(tagged.Country, ECountry::NL);
    EXPECT_EQ(BoardName::Parse("Al_ [DEN]").Country, ECountry::DEN);
    // Names from elsewhere: no tag, an unknown code, brackets inside the name.
    EXPECT_EQ(BoardName::Parse("Plain").Name, "Plain");
    EXPECT_FALSE(BoardName::Parse("Plain").Country.has_value());
    // An unknown code is not taken for a tag, so it stays part of the name.
    EXPECT_EQ(BoardName::Parse("Who [XX]").Name, "Who [XX]");
    // Just the last bracket pair is the tag; an earlier one belongs to the name even when it is a
    // valid code.
    EXPECT_EQ(BoardName::Parse("[NL] [BE]").Name, "[NL]");
    EXPECT_EQ(BoardName::Parse("[NL] [BE]").Country, ECountry::BE);
    // An empty name falls back to "Player", also when nothing but a tag is left.
    EXPECT_EQ(BoardName::Parse("").Name, "Player");
    EXPECT_EQ(BoardName::Parse(" [NL]").Name, "Player");
}

} // namespace
