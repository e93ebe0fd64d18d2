#pragma once
// The designer's values of the game scene's frame, read from "data/scene.json" in the content
// folder: the ball and its flight speed, the parabola root and its points (which one is the end of
// the kick), the footballer's variant objects, the first world spawn point and the UI scaling.
// Every value has a default; a missing file or key keeps it, a value of the wrong type is logged
// and keeps the default.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Content {

struct SceneLayout {
    static constexpr const char* kFileName = "data/scene.json"; // under the content folder

    struct Point {
        std::string name;
        glm::vec3 position{0.0f};
    };

    glm::vec3 ballPosition{0.0f, 0.5f, 0.0f};
    float flightSpeed = 20.0f;
    bool autostart = false;
    glm::vec3 parabolaRoot{0.0f};
    std::vector<Point> points{
        {"Point 0", {0.0f, 0.5f, 0.0f}}, {"Point 1", {0.0f, 30.0f, 60.0f}}, {"Point 2", {0.0f, 0.0f, 120.0f}}};
    std::string endPoint = "Point 2";
    glm::vec3 footballerPosition{0.0f, 0.0f, -1.5f};
    std::vector<std::string> bodies{"body-1-Netherlands"};
    std::vector<std::string> clothes{"clothing-1-Netherlands"};
    glm::vec3 firstSpawnPoint{0.0f, 0.0f, 1000.0f};
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 1.0f;
    glm::vec4 flashColor{1.0f};

    // Reads contentFolder / kFileName.
    static SceneLayout Load(const std::filesystem::path& contentFolder);
    // From the document text; `source` names it in log lines.
    static SceneLayout Parse(const std::string& text, const std::string& source);
};

} // namespace Content
