#pragma once
// One arc in space from A through B to C. The object moves along the chord AC at a rate
// proportional to the length travelled and is lifted off it, in the plane of A, B and C and
// towards B, by a plane parabola. A near-vertical arc (A, B and C within 0.1 of each other
// horizontally) keeps A's x and z and climbs through B's height on its way from A to C.
#include <glm/vec3.hpp>

#include "game/parabola/Parabola2D.h"
#include "game/parabola/ParabolaController.h"

namespace Code::Game::Parabola {

class ParabolaController::Parabola3D {
public:
    Parabola3D() = default;

    void Set(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    // `length` along the arc from A; beyond Length the arc continues past C (not clamped).
    glm::vec3 GetPositionAtLength(float length) const;
    // |AB| + |BC|.
    float Length() const { return length_; }
    bool TooClose() const { return tooClose; }

    glm::vec3 A{0.0f};
    glm::vec3 B{0.0f};
    glm::vec3 C{0.0f};

protected:
    Parabola2D parabola2D;
    glm::vec3 h{0.0f};
    bool tooClose = false;

private:
    void BuildNormalProfile();
    void BuildNearVerticalProfile();

    float length_ = 0.0f;
};

} // namespace Code::Game::Parabola
