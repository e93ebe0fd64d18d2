#pragma once
// The picture of a player-card background (also the card's own background): a vertical gradient
// with a pattern in the accent colour and a soft vignette, card-shaped (300 x 425).
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace Content {

struct CardLook {
    glm::vec4 top{0.2f, 0.3f, 0.7f, 1.0f};
    glm::vec4 bottom{0.05f, 0.08f, 0.2f, 1.0f};
    glm::vec4 accent{1.0f};
    std::string pattern = "rays"; // rays | stripes | pitch | diamonds | waves | dots | plain
};

class CardBackgroundPainter {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 340;
    static Engine::Image Paint(const CardLook& look);
};

} // namespace Content
