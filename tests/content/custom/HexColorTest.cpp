// One colour parser for every data asset: the catalogue's "#rrggbb" texts and a DataReader's
// colours (the same texts, or three or four numbers) read alike, and a bad one keeps the default
// with a line naming the asset and the key.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "content/custom/HexColor.h"
#include "content/field/DataReader.h"
#include "engine/core/LogCapture.h"

namespace {

using Content::DataReader;
using Content::HexColor;
using Json = nlohmann::json;

struct TextCase {
    const char* text;
    std::optional<glm::vec4> color;
};

TEST(HexColorTest, TheCatalogueAndTheDataReaderReadTheSameTexts)
{
    const TextCase cases[] = {
        {"#ff8000", glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
        {"#FF800040", glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f)},
        {"#000000", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)},
        {"ff8000", std::nullopt},   // no '#'
        {"#ff800", std::nullopt},   // five digits
        {"#ff80000", std::nullopt}, // seven digits
        {"#ff80zz", std::nullopt},  // not hex
        {"", std::nullopt},
    };
    for (const TextCase& c : cases) {
        const std::optional<glm::vec4> parsed = HexColor::Parse(c.text);
        glm::vec4 read{-1.0f};
        const bool readOk = DataReader::ParseColor(Json(c.text), read);
        ASSERT_EQ(parsed.has_value(), c.color.has_value()) << c.text;
        EXPECT_EQ(readOk, c.color.has_value()) << c.text;
        if (!c.color) continue;
        EXPECT_EQ(*parsed, *c.color) << c.text;
        EXPECT_EQ(read, *c.color) << c.text;
    }
}

TEST(HexColorTest, TheDataReaderAlsoTakesNumbersAndKeepsTheDefaultOfABadColour)
{
    glm::vec4 out{};
    EXPECT_TRUE(DataReader::ParseColor(Json::array({0.5, 0.25, 1.0}), out));
    EXPECT_EQ(out, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_TRUE(DataReader::ParseColor(Json::array({0.5, 0.25, 1.0, 0.5}), out));
    EXPECT_EQ(out, glm::vec4(0.5f, 0.25f, 1.0f, 0.5f));
    EXPECT_FALSE(DataReader::ParseColor(Json::array({0.5, 0.25}), out));
    EXPECT_FALSE(DataReader::ParseColor(Json::array({0.5, "red", 1.0}), out));
    EXPECT_FALSE(DataReader::ParseColor(Json(7), out));

    Engine::LogCapture log;
    const DataReader reader("field.json");
    const Json asset = {{"sky", "#12345"}, {"grass", "#00ff00"}};
    const glm::vec4 fallback(0.1f, 0.2f, 0.3f, 1.0f);
    EXPECT_EQ(reader.Color(asset, "sky", fallback), fallback);
    EXPECT_TRUE(log.Contains("field.json: \"sky\" is not a colour; the default is kept"));
    EXPECT_EQ(reader.Color(asset, "grass", fallback), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(reader.Color(asset, "missing", fallback), fallback);
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
