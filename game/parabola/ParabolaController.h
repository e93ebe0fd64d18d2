#pragma once
// Moves its own scene object along a chain of parabolic arcs through the active descendants of a
// root object, sorted by name: every three consecutive points (sharing their ends) make one arc
// that starts at the first, bulges through the second and ends at the third. The position is
// driven by time and Speed (units per second). The arcs are rebuilt from the points' current
// positions on every frame tick while following, so the path follows the points when they move.
//
// States: idle (Animation false, time at the largest float), following (Animation true, time from
// 0 to a little past the duration), stopped (Animation false, time kept; setting Animation again
// resumes from there).
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Code::Game::Parabola {

class ParabolaController : public Engine::Component {
public:
    class Parabola2D;
    class Parabola3D;
    class ParabolaFly;

    // An origin and a direction, normalised when the ray is made.
    struct Ray {
        Ray(glm::vec3 origin, glm::vec3 direction);
        glm::vec3 origin;
        glm::vec3 direction;
    };

    ParabolaController();
    ~ParabolaController() override;

    // Designer values and references, set by the scene assembly (the speed from content/data/scene.json).
    Engine::Handle<Engine::SceneObject> Target; // placed on the first point when following starts
    float Speed = 1.0f;                         // units per second along the path
    float StartSpeed = 0.0f;                    // Speed as it was at creation
    Engine::Handle<Engine::SceneObject> ParabolaRoot;
    bool Autostart = true; // start following before the first frame
    bool Animation = true; // the path is being followed

    // Creation hook: StartSpeed <- Speed.
    void OnCreate() override;
    // First-frame hook: builds the chain once from the root (an even number of points logs
    // "ParabolaRoot needs odd number of points" and leaves no chain), then follows if Autostart.
    void OnStart() override;
    // Frame tick (scaled frame time): advances along the path while Animation is set.
    void OnUpdate() override;

    // Start from the beginning: arcs rebuilt, time 0, Target on the first point, Animation set.
    void FollowParabola();
    // Animation cleared; the object stays where it is and the time is kept.
    void StopFollowParabola();
    // Time set past any duration: the next frame tick ends the following.
    void StopFollow();
    void RefreshTransforms(float speed);
    glm::vec3 GetPositionAtTime(float time) const;
    float GetDuration() const;
    // The path points in path order (empty without a chain).
    std::vector<Engine::Handle<Engine::SceneObject>> getPoints() const;
    float AnimationTime() const { return animationTime; }
    bool HasChain() const { return parabolaFly != nullptr; }

    // Foot of the perpendicular from `point` to the line of `ray`.
    static glm::vec3 ClosestPointInLine(const Ray& ray, glm::vec3 point);
    // Distance of `point` from the line of `ray`.
    static float DistanceToLine(const Ray& ray, glm::vec3 point);

    std::string_view TypeName() const override { return "ParabolaController"; }
    void Describe(nlohmann::json& out) const override;

protected:
    float animationTime = std::numeric_limits<float>::max();
    std::unique_ptr<ParabolaFly> parabolaFly;
};

} // namespace Code::Game::Parabola
