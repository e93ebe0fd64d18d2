#pragma once
// The camera rig from "data/kick/cameras.json": the real camera driven by the camera brain, the
// main virtual camera that follows the ball and looks down the field ahead of it, the close-ups
// of the customisation menus around the footballer (and the ball), the two in-between views, and
// the thirteen authored moves between the views, all handed to the camera controller.
#include <filesystem>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Content {

class CameraRig {
public:
    static constexpr const char* kFileName = "data/kick/cameras.json";

    static void Build(Engine::Scene& scene, Engine::SceneObject& ball, Engine::SceneObject& footballer,
                      const std::filesystem::path& contentFolder);
};

} // namespace Content
