/*
 * Stores colours as floats with straight alpha and lays each new one over the old; ToImage clamps
 * them to 0..1 on export.
 */
#include "content/custom/PixelCanvas.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace Content {

PixelCanvas::PixelCanvas(int width, int height, int samples)
    : width_(std::max(1, width)), height_(std::max(1, height)), samples_(std::clamp(samples, 1, 8)),
      pixels_(static_cast<std::size_t>(width_ * height_), glm::vec4(0.0f))
{}

void PixelCanvas::Fill(glm::vec4 color) { std::fill(pixels_.begin(), pixels_.end(), color); }

// Coverage scales the alpha: opaque red covering half of an empty pixel stays pure red with alpha
// 0.5. Dividing by outA undoes the weighting, hence the early return at zero.
void PixelCanvas::Blend(int x, int y, glm::vec4 color, float coverage)
{
    glm::vec4& dst = pixels_[static_cast<std::size_t>(y * width_ + x)];
    const float a = color.a * coverage;
    const float outA = a + dst.a * (1.0f - a);
    if (outA <= 0.0f) return;
    const glm::vec3 rgb = (glm::vec3(color) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
    dst = glm::vec4(rgb, outA);
}

Engine::Image PixelCanvas::ToImage() const
{
    Engine::Image image(width_, height_, 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) image.SetColor(x, y, glm::clamp(At(x, y), glm::vec4(0.0f), glm::vec4(1.0f)));
    return image;
}

} // namespace Content
