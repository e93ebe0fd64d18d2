#pragma once
// Pixels in memory, 8 bits per channel, 3 (RGB) or 4 (RGBA) channels, or 1 for coverage (white with
// that alpha), rows stored top row first (the order of image files). Screen reads arrive bottom row
// first and are flipped on the way in.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace Engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, int channels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Channels() const { return channels_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    std::size_t RowBytes() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(channels_); }

    std::uint8_t* Data() { return pixels_.data(); }
    const std::uint8_t* Data() const { return pixels_.data(); }
    const std::vector<std::uint8_t>& Bytes() const { return pixels_; }

    // (x, y) with y counted from the top row.
    std::uint8_t* Pixel(int x, int y);
    const std::uint8_t* Pixel(int x, int y) const;
    // Colour 0..1; alpha is 1 for RGB images.
    glm::vec4 ColorAt(int x, int y) const;
    void SetColor(int x, int y, glm::vec4 color);
    void Fill(glm::vec4 color);

    void FlipVertically();
    Image ToRgb() const;
    Image ToRgba() const;

private:
    int width_ = 0;
    int height_ = 0;
    int channels_ = 3;
    std::vector<std::uint8_t> pixels_;
};

// 0..1 to a byte, rounded; and back.
std::uint8_t ToByte(float channel);
float FromByte(std::uint8_t channel);

} // namespace Engine
