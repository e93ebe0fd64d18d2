#include "game/parabola/Parabola2D.h"

namespace Code::Game::Parabola {

ParabolaController::Parabola2D::Parabola2D(glm::vec2 A, glm::vec2 B, glm::vec2 C)
{
    float x1 = A.x;
    float x2 = B.x;
    float x3 = C.x;
    const float y1 = A.y;
    const float y2 = B.y;
    const float y3 = C.y;
    if ((x1 - x2) * (x1 - x3) * (x3 - x2) == 0.0f) {
        x1 += 0.00001f;
        x2 += 0.00002f;
        x3 += 0.00003f;
    }
    // The three-point fit, through the Lagrange form of the quadratic.
    const float denom = (x1 - x2) * (x1 - x3) * (x2 - x3);
    if (denom == 0.0f) return; // the shifts vanished in float precision: a flat profile
    a_ = (x3 * (y2 - y1) + x2 * (y1 - y3) + x1 * (y3 - y2)) / denom;
    b_ = (x3 * x3 * (y1 - y2) + x2 * x2 * (y3 - y1) + x1 * x1 * (y2 - y3)) / denom;
    c_ = (x2 * x3 * (x2 - x3) * y1 + x3 * x1 * (x3 - x1) * y2 + x1 * x2 * (x1 - x2) * y3) / denom;
    // Collinear points make a line, which has no vertex; its height is what matters here: c.
    e_.x = a_ != 0.0f ? -b_ / (2.0f * a_) : 0.0f;
    e_.y = a_ * e_.x * e_.x + b_ * e_.x + c_;
}

} // namespace Code::Game::Parabola
