#pragma once
// The chain of arcs through the points under a parabola root, and its timing. The set and order
// of the points are fixed when the chain is built; their positions are read again by every
// RefreshTransforms.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "game/parabola/Parabola3D.h"
#include "game/parabola/ParabolaController.h"

namespace Code::Game::Parabola {

class ParabolaController::ParabolaFly {
public:
    static constexpr const char* kEvenPointsError = "ParabolaRoot needs odd number of points";

    // Collects the active descendants of `root` (not the root itself), sorted by name. Throws
    // std::invalid_argument(kEvenPointsError) for an even number of points, none included.
    explicit ParabolaFly(Engine::SceneObject& root);

    // Rebuilds every arc from the points' current world positions; a speed of 0 or less counts as 1.
    void RefreshTransforms(float speed);
    void GetParabolaIndexAtTime(float time, int& parabolaIndex, float& timeInParabola) const;
    glm::vec3 GetPositionAtTime(float time) const;
    float GetDuration() const { return completeDuration; }
    int ArcCount() const { return static_cast<int>(parabolas.size()); }
    const Parabola3D& Arc(int index) const { return parabolas.at(static_cast<std::size_t>(index)); }
    float PartDuration(int index) const { return partDuration.at(static_cast<std::size_t>(index)); }

    // Name order of the points: case-insensitive first, then lower case before upper case, then
    // byte order, the way a culture-aware comparison orders plain names.
    static bool NameLess(const std::string& a, const std::string& b);

    std::vector<Engine::Handle<Engine::SceneObject>> Points;

protected:
    std::vector<Parabola3D> parabolas;
    std::vector<float> partDuration;
    float completeDuration = 0.0f;

private:
    // A point that has been destroyed keeps the position it had last.
    std::vector<glm::vec3> lastPositions_;
};

} // namespace Code::Game::Parabola
