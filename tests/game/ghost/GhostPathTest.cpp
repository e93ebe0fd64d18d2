/*
 * Checks that a recorded kick survives the trip through text, that a position can be read at any
 * time along it, and that a distance splits into whole parts with the right sum. LongKick supplies
 * the path for the round trip and for the refusals, which alter its encoded JSON one key at a
 * time. Decode answers with an optional path and a problem text, so the refusals check both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/ghost/GhostPath.h"
#include "game/ghost/KickBreakdown.h"

namespace {

using Code::Game::Ghost::GhostPath;
using Code::Game::Ghost::KickBreakdown;

// A long kick: up an arc, down, bouncing and rolling to a stop while steering sways it.
GhostPath LongKick()
{
    GhostPath path;
    // This value is odd and far above 2^53, so a double could not hold it exactly. It would come
    // back changed if the encoding passed it through a JSON number read as a double.
    path.field = 0xfeedfacecafebeefull;
    path.date = "2026-12-24";
    // 600 positions a tenth of a second apart make a kick of about a minute. The forward steps
    // shrink from about 13 units to a fraction of one, so the encoding meets both large and small
    // differences.
    for (int i = 0; i < 600; ++i) {
        const float t = static_cast<float>(i) * 0.1f;
        const float z = 2000.0f * (1.0f - std::exp(-t / 15.0f));
        const float y = 0.3f + std::fabs(std::sin(t * 0.6f)) * 40.0f * std::exp(-t / 6.0f);
        const float x = 4.0f * std::sin(t * 0.3f);
        path.samples.push_back({x, y, z});
    }
    path.distance = path.samples.back().z;
    return path;
}

TEST(GhostPath, AKickTravelsAsAFewKilobytesAndComesBackToAHundredthOfAUnit)
{
    const GhostPath kick = LongKick();
    const std::string text = kick.Encode();
    // The limit leaves about 10 characters per position, less than the 12 bytes of three raw
    // floats even before base64 enlarges them.
    EXPECT_LT(text.size(), 6u * 1024u);
    std::string problem;
    const auto back = GhostPath::Decode(text, problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->field, kick.field);
    EXPECT_EQ(back->date, kick.date);
    EXPECT_FLOAT_EQ(back->distance, kick.distance);
    ASSERT_EQ(back->samples.size(), kick.samples.size());
    // Rounding to hundredths is off by at most 0.005, and the extra 0.0001 covers float error at
    // distances near 2000.
    for (std::size_t i = 0; i < kick.samples.size(); ++i)
        for (int axis = 0; axis < 3; ++axis) ASSERT_NEAR(back->samples[i][axis], kick.samples[i][axis], 0.0051f) << i;
}

TEST(GhostPath, AtFollowsThePathBetweenItsSamplesAndHoldsItsEnds)
{
    GhostPath path;
    EXPECT_EQ(path.At(1.0), glm::vec3(0.0f));
    // Samples are 0.1 s apart, so 0.05 is half way along the first stretch, (0, 1, 5), and 0.15
    // half way along the second. Three samples span two gaps, hence the duration of 0.2.
    path.samples = {{0, 0, 0}, {0, 2, 10}, {2, 0, 20}};
    EXPECT_EQ(path.At(-1.0), glm::vec3(0, 0, 0));
    EXPECT_EQ(path.At(0.05), glm::vec3(0, 1, 5));
    EXPECT_EQ(path.At(0.15), glm::vec3(1, 1, 15));
    EXPECT_EQ(path.At(0.2), glm::vec3(2, 0, 20));
    EXPECT_EQ(path.At(99.0), glm::vec3(2, 0, 20));
    EXPECT_DOUBLE_EQ(path.Duration(), 0.2);
}

TEST(GhostPath, WhatCannotBeTrustedIsRefusedWithAReason)
{
    const std::string good = LongKick().Encode();
    nlohmann::json doc = nlohmann::json::parse(good);
    // Each call changes one key in a copy, so the document stays intact for the next case and the
    // refusal can be put down to that key.
    const auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::json changed = doc;
        changed[key] = std::move(value);
        return changed.dump();
    };
    const std::string path = doc["path"].get<std::string>();
    // The encoded path holds 600 positions: a count of 601 runs out of data and 599 leaves some
    // over. Cutting four characters keeps the base64 length valid, so the loss shows up as damage
    // and not as bad base64. The 70000 blanks are not JSON either, so their reason shows that the
    // size is tested before parsing.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {with("v", 2), "another version"},
        {with("field", "xyz"), "missing or mistyped"},
        {with("field", 7), "missing or mistyped"},
        {with("samples", -3), "missing or mistyped"},
        {with("samples", 100000), "too many positions"},
        {with("samples", 601), "damaged"},
        {with("samples", 599), "left over"},
        {with("path", path.substr(0, path.size() - 4)), "damaged"},
        {with("path", "!!!!"), "not base64"},
        {with("path", "abc"), "not base64"},
        {with("path", "/////////////////w=="), "damaged"},
        {std::string(70000, ' '), "too large"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(GhostPath::Decode(c.text, problem)) << c.reason;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem << " / expected: " << c.reason;
    }
}

TEST(KickBreakdown, ItsWholePartsAddUpToTheShownDistance)
{
    // Rounding each part alone can miss the total. In the first row 121 + 31 + 41 = 193, but 191.5
    // rounds to 192; in the second 120 + 30 + 10 + 40 = 200, but 201.6 rounds to 202.
    const struct {
        float flight, bounces, dunes, roll;
    } cases[] = {
        {120.5f, 30.5f, 0.0f, 40.5f},                                // three halves rounding up
        {120.4f, 30.4f, 10.4f, 40.4f},                               // four parts rounding down
        {99.6f, 0.6f, 0.6f, 0.6f},     {850.49f, 0.0f, 0.0f, -0.2f}, // a ball that rolled back a little
        {0.3f, 0.0f, 0.0f, 0.0f},      {1234.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        KickBreakdown b;
        b.flight = c.flight;
        b.bounces = c.bounces;
        b.dunes = c.dunes;
        b.roll = c.roll;
        b.distance = c.flight + c.bounces + c.dunes + c.roll;
        const KickBreakdown::Whole whole = b.Rounded();
        EXPECT_EQ(whole.Sum(), std::llround(b.distance)) << c.flight;
        // The correction may move a part to its other neighbouring whole number but no further, so
        // 120.4 may show as 120 or 121. No single part may absorb the second row's shortfall of
        // two.
        for (const auto& [part, exact] : {std::pair{whole.flight, c.flight}, std::pair{whole.bounces, c.bounces},
                                          std::pair{whole.dunes, c.dunes}, std::pair{whole.roll, c.roll}})
            EXPECT_LE(std::fabs(static_cast<double>(part) - exact), 1.0) << c.flight;
    }
}

} // namespace
