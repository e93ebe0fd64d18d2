#pragma once
// One goal on a world segment: the trigger volume on the "Goal" layer with its Goal, the white
// frame and net (solid posts, crossbar and back so a ball can bounce off them), and the golden
// sparkles that mark it while it is special. The mouth faces the kick (-z).
#include <string>

#include <glm/vec3.hpp>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Content {

struct FieldArt;
struct FieldTuning;

class GoalBuilder {
public:
    static Engine::SceneObject& Build(Engine::Scene& scene, Engine::SceneObject& holder, const FieldArt& art,
                                      const FieldTuning& tuning, glm::vec3 localPosition, const std::string& name);
};

} // namespace Content
