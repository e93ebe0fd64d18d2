#pragma once
// The picture of a clothing kit: the shirt (body with its pattern, sleeves, collar and crest) over
// the shorts, on a transparent square.
#include <string>

#include <glm/vec2.hpp>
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

    // The 3D model's cloth from the same design, twice as wide as tall. The top three quarters wrap
    // the shirt: u runs once around the torso (0.5 is the chest, +x of the model towards u = 1),
    // v from the hem (0.25) to the collar (1) as ClothV maps the picture's rows. The bottom quarter
    // holds flat swatches for sleeves, shorts, socks and boots.
    static Engine::Image PaintCloth(const KitLook& look);
    // The texture's v for a height on the shirt, 0 at the hem and 1 at the collar.
    static float ClothV(float height);
    enum Swatch { Sleeves, Shorts, Socks, Accent, Boot, Sole, Hem, Shirt };
    static glm::vec2 SwatchUv(Swatch swatch);
};

} // namespace Content
