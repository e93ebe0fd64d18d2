#pragma once
// What made a kick long: the tap's rating and how far it moved the end of the arc, the flight to
// the first ground contact, what the bounces and the dunes added while the ball was in the air
// again, the roll on the grass, the sideways travel from steering, a goal's bonus, and the
// difference to the best kick. Flight, bounces, dunes and roll together are the distance; as whole
// numbers (Rounded) they add up to the distance the game shows.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Code::Game::Ghost {

struct KickBreakdown {
    std::string tapRating; // PERFECT, WELLDONE, OKAY, BAD ("" before a tap)
    std::string tapWord;   // what the player reads for it: the zone's first popup word ("GREAT KICK!")
    float tapAdded = 0.0f; // how far the rating moved the end of the arc
    float flight = 0.0f;   // down the field to the first ground contact
    float bounces = 0.0f;  // in the air after a ground bounce
    float dunes = 0.0f;    // in the air after a dune's push
    float roll = 0.0f;     // on the grass
    float sideways = 0.0f; // left and right travel after the kick
    bool goal = false;
    std::int32_t goalBonus = 0; // coins the goal added (the reward's doubling)
    std::int32_t gems = 0;
    float distance = 0.0f;
    float best = 0.0f; // the best kick this one is measured against (0: none yet)

    struct Whole {
        std::int64_t flight = 0;
        std::int64_t bounces = 0;
        std::int64_t dunes = 0;
        std::int64_t roll = 0;
        std::int64_t Sum() const { return flight + bounces + dunes + roll; }
    };
    // The four parts as whole numbers that add up to the distance rounded the way the game shows
    // it: each part rounded, and what rounding lost or won given to the parts it was taken from most.
    Whole Rounded() const;
    // The distance rounded as the game shows it.
    std::int64_t ShownDistance() const;
    std::int64_t ToBest() const;

    void Describe(nlohmann::json& out) const;
};

} // namespace Code::Game::Ghost
