#pragma once
// The picture of a clothing kit: the shirt (body with its pattern, sleeves, collar and crest) over
// the shorts, on a transparent square.
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace Content {

struct KitLook {
    glm::vec4 shirt{1.0f};
    glm::vec4 sleeves{1.0f};
    glm::vec4 shorts{1.0f};
    glm::vec4 socks{1.0f};
    glm::vec4 accent{1.0f};
    std::string pattern = "plain"; // plain | stripes | hoops | halves | sash | chevron
};

class KitPainter {
public:
    static constexpr int kSize = 176;
    static Engine::Image Paint(const KitLook& look);
};

} // namespace Content
