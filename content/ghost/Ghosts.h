#pragma once
// The ghosts' part of the scene: the recorder on the ball, the keeper (with the fingerprint of
// this build's field: the parts of "kick/field.json" and "scene.json" that shape a kick's path)
// and the translucent ghost ball with its faint trail.
#include <cstdint>
#include <filesystem>

namespace Engine {
class Scene;
}

namespace Content {

class Ghosts {
public:
    static void Build(Engine::Scene& scene, const std::filesystem::path& contentFolder);
    static std::uint64_t FieldFingerprint(const std::filesystem::path& contentFolder);
};

} // namespace Content
