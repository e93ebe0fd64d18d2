/*
 * Stores 8-bit pixels in one tightly packed array and converts between bytes and 0..1 floats. The
 * accessors go through Pixel for their address, while Fill, FlipVertically and the conversions
 * walk the array directly, relying on rows having no padding. One-channel images hold only alpha,
 * so reading gives white and writing keeps nothing but the alpha.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

// Rounds to nearest, so 0.5 becomes 127.5 and then 128. Bytes that went through FromByte come back
// unchanged.
std::uint8_t ToByte(float channel)
{
    // The test is negated because comparisons with NaN are false; written as channel <= 0 it would
    // let NaN through to lround.
    if (!(channel > 0.0f)) return 0; // also NaN
    if (channel >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

float FromByte(std::uint8_t channel) { return static_cast<float>(channel) / 255.0f; }

Image::Image(int width, int height, int channels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), channels_(channels)
{
    // Negative sizes were clamped to 0 above, so they give an empty image. The factors are widened
    // before multiplying, so a large image does not overflow int.
    assert(channels == 1 || channels == 3 || channels == 4);
    pixels_.assign(
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * static_cast<std::size_t>(channels_), 0);
}

std::uint8_t* Image::Pixel(int x, int y)
{
    // The range is checked only in builds with asserts on. In a 4 wide RGB image, (2, 1) lies at
    // byte 1 * 12 + 2 * 3 = 18.
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    return pixels_.data() + static_cast<std::size_t>(y) * RowBytes() +
           static_cast<std::size_t>(x) * static_cast<std::size_t>(channels_);
}

const std::uint8_t* Image::Pixel(int x, int y) const { return const_cast<Image*>(this)->Pixel(x, y); }

glm::vec4 Image::ColorAt(int x, int y) const
{
    const std::uint8_t* p = Pixel(x, y);
    if (channels_ == 1) return {1.0f, 1.0f, 1.0f, FromByte(p[0])};
    return {FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), channels_ == 4 ? FromByte(p[3]) : 1.0f};
}

void Image::SetColor(int x, int y, glm::vec4 color)
{
    std::uint8_t* p = Pixel(x, y);
    if (channels_ == 1) {
        p[0] = ToByte(color.a);
        return;
    }
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    if (channels_ == 4) p[3] = ToByte(color.a);
}

void Image::Fill(glm::vec4 color)
{
    if (channels_ == 1) {
        std::fill(pixels_.begin(), pixels_.end(), ToByte(color.a));
        return;
    }
    const std::uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // The index modulo the channel count picks the channel, so for RGB the fourth byte is never
    // reached.
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = bytes[i % static_cast<std::size_t>(channels_)];
}

void Image::FlipVertically()
{
    const std::size_t row = RowBytes();
    // The middle row of an odd height stays put: 5 rows swap 0 with 4 and 1 with 3. With no rows,
    // bottom starts at -1 and nothing runs.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top) * row),
                         pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top + 1) * row),
                         pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(bottom) * row));
}

Image Image::ToRgb() const
{
    if (channels_ == 3) return *this;
    // Coverage turns into plain white here, since the alpha that held it is dropped in the second
    // step.
    if (channels_ == 1) return ToRgba().ToRgb();
    Image out(width_, height_, 3);
    for (std::size_t i = 0, j = 0; i < pixels_.size(); i += 4, j += 3) {
        out.pixels_[j] = pixels_[i];
        out.pixels_[j + 1] = pixels_[i + 1];
        out.pixels_[j + 2] = pixels_[i + 2];
    }
    return out;
}

Image Image::ToRgba() const
{
    if (channels_ == 4) return *this;
    Image out(width_, height_, 4);
    if (channels_ == 1) { // coverage: white with that alpha
        for (std::size_t i = 0, j = 0; i < pixels_.size(); ++i, j += 4) {
            out.pixels_[j] = out.pixels_[j + 1] = out.pixels_[j + 2] = 255;
            out.pixels_[j + 3] = pixels_[i];
        }
        return out;
    }
    for (std::size_t i = 0, j = 0; i < pixels_.size(); i += 3, j += 4) {
        out.pixels_[j] = pixels_[i];
        out.pixels_[j + 1] = pixels_[i + 1];
        out.pixels_[j + 2] = pixels_[i + 2];
        out.pixels_[j + 3] = 255;
    }
    return out;
}

} // namespace Engine
