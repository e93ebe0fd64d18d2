#pragma once
// A plane parabola y = a x^2 + b x + c through three points, with its vertex E.
#include <glm/vec2.hpp>

#include "game/parabola/ParabolaController.h"

namespace Code::Game::Parabola {

class ParabolaController::Parabola2D {
public:
    Parabola2D() = default;
    // Two equal x are first pulled apart by fixed shifts (+0.00001, +0.00002, +0.00003).
    Parabola2D(glm::vec2 A, glm::vec2 B, glm::vec2 C);

    float a() const { return a_; }
    float b() const { return b_; }
    float c() const { return c_; }
    glm::vec2 E() const { return e_; }
    float f(float x) const { return a_ * x * x + b_ * x + c_; }

private:
    float a_ = 0.0f;
    float b_ = 0.0f;
    float c_ = 0.0f;
    glm::vec2 e_{0.0f};
};

} // namespace Code::Game::Parabola
