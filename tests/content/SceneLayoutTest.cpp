// The scene layout reads its designer values through the one data reader: given values replace
// the defaults, and a value of the wrong type keeps its default with a line that names the file
// and the key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SceneLayout.h"
#include "engine/core/LogCapture.h"

namespace {

using Content::SceneLayout;

TEST(SceneLayoutTest, GivenValuesReplaceTheDefaults)
{
    const SceneLayout layout = SceneLayout::Parse(R"({
        "ball": {"position": [1, 2, 3], "flightSpeed": 31.5, "autostart": true},
        "parabola": {"root": [0, 0, 5], "points": [{"name": "A", "position": [0, 1, 2]},
                                                    {"name": "B", "position": [0, 3, 4]}],
                     "endPoint": "B"},
        "footballer": {"position": [0, 0, -2], "bodies": ["b1", "b2"], "clothes": ["c1"]},
        "world": {"firstSpawnPoint": [0, 0, 900]},
        "ui": {"referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5},
        "flashColor": "#ff000080"
    })",
                                                  "scene.json");
    EXPECT_EQ(layout.ballPosition, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(layout.flightSpeed, 31.5f);
    EXPECT_TRUE(layout.autostart);
    EXPECT_EQ(layout.parabolaRoot, glm::vec3(0, 0, 5));
    ASSERT_EQ(layout.points.size(), 2u);
    EXPECT_EQ(layout.points[1].name, "B");
    EXPECT_EQ(layout.points[1].position, glm::vec3(0, 3, 4));
    EXPECT_EQ(layout.endPoint, "B");
    EXPECT_EQ(layout.bodies, (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(layout.clothes, (std::vector<std::string>{"c1"}));
    EXPECT_EQ(layout.firstSpawnPoint, glm::vec3(0, 0, 900));
    EXPECT_EQ(layout.referenceResolution, glm::vec2(720, 1280));
    EXPECT_FLOAT_EQ(layout.matchWidthOrHeight, 0.5f);
    EXPECT_EQ(layout.flashColor, glm::vec4(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
}

TEST(SceneLayoutTest, AValueOfTheWrongTypeKeepsItsDefaultAndSaysWhich)
{
    struct Case {
        const char* document;
        const char* line;
    };
    const Case cases[] = {
        {R"({"ball": {"flightSpeed": "fast"}})", "scene.json: \"flightSpeed\" is not a number; the default is kept"},
        {R"({"ball": {"autostart": 1}})", "scene.json: \"autostart\" is not true or false; the default is kept"},
        {R"({"ball": {"position": [1, 2]}})", "scene.json: \"position\" is not three numbers; the default is kept"},
        {R"({"ball": []})", "scene.json: \"ball\" is not an object; its defaults are kept"},
        {R"({"parabola": {"points": [{"name": "A", "position": [0, 1, 2]}, {"name": "B"}]}})",
         "scene.json: \"points\" is not a list of named positions; the default is kept"},
        {R"({"parabola": {"points": {"name": "A"}}})",
         "scene.json: \"points\" is not a list of named positions; the default is kept"},
        {R"({"footballer": {"bodies": ["b1", 2]}})",
         "scene.json: \"bodies\" is not a list of texts; the default is kept"},
        {R"({"ui": {"referenceResolution": "1080p"}})",
         "scene.json: \"referenceResolution\" is not two numbers; the default is kept"},
        {R"({"flashColor": "white"})", "scene.json: \"flashColor\" is not a colour; the default is kept"},
    };
    const SceneLayout defaults;
    for (const Case& c : cases) {
        Engine::LogCapture log;
        const SceneLayout layout = SceneLayout::Parse(c.document, "scene.json");
        EXPECT_TRUE(log.Contains(c.line)) << c.document;
        EXPECT_EQ(log.Lines().size(), 1u) << c.document;
        EXPECT_EQ(layout.flightSpeed, defaults.flightSpeed) << c.document;
        EXPECT_EQ(layout.autostart, defaults.autostart) << c.document;
        EXPECT_EQ(layout.ballPosition, defaults.ballPosition) << c.document;
        EXPECT_EQ(layout.points.size(), defaults.points.size()) << c.document;
        EXPECT_EQ(layout.bodies, defaults.bodies) << c.document;
        EXPECT_EQ(layout.referenceResolution, defaults.referenceResolution) << c.document;
        EXPECT_EQ(layout.flashColor, defaults.flashColor) << c.document;
    }
}

} // namespace
