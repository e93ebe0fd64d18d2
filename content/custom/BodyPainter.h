#pragma once
// The picture of a body variant: the footballer's head and shoulders with skin, hair colour and
// hair style, on a transparent square.
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace Content {

struct BodyLook {
    glm::vec4 skin{0.95f, 0.78f, 0.63f, 1.0f};
    glm::vec4 hair{0.3f, 0.2f, 0.1f, 1.0f};
    std::string hairStyle = "short"; // short | buzz | curly | long | bald | mohawk
};

class BodyPainter {
public:
    static constexpr int kSize = 176;
    static Engine::Image Paint(const BodyLook& look);
};

} // namespace Content
