#pragma once
// The picture of a body variant: the footballer's head and shoulders with skin, hair colour and
// hair style, on a transparent square.
#include <string>

#include <glm/vec2.hpp>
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

    // The 3D model's skin, twice as wide as tall. The top three quarters wrap the head: u runs
    // once around it (0.5 is the face, +x of the model towards u = 1), v from the chin (0.25) to the
    // crown (1), evenly in latitude. The face is the portrait's: eyes, highlights, brows, blush and
    // smile, plus a shaded nose. The bottom quarter holds flat swatches for the rest of the body.
    static Engine::Image PaintSkin(const BodyLook& look);
    enum Swatch { Skin, Hair, HairShade, Lips, SkinShade };
    static glm::vec2 SwatchUv(Swatch swatch);
};

} // namespace Content
