#pragma once
// A ball skin's two pictures from one pattern: the texture wrapped round the ball model
// (longitude along u, latitude along v) and the picture of the item button (a lit ball with a
// soft shadow on a transparent square).
#include "content/custom/BallPattern.h"
#include "engine/render/Image.h"

namespace Content {

class BallPainter {
public:
    static constexpr int kPictureSize = 176;
    static constexpr int kTextureWidth = 512;
    static constexpr int kTextureHeight = 256;

    static Engine::Image Texture(const BallPattern& pattern);
    static Engine::Image Picture(const BallPattern& pattern);
};

} // namespace Content
