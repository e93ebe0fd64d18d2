/*
 * Holds an off-screen picture's size, clamped to 1 to 4096 pixels a side, and a version that
 * counts real size changes.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/GpuUploader.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::clamp(width, 1, 4096)), height_(std::clamp(height, 1, 4096))
{}

std::uintptr_t RenderTexture::NativeHandle() const { return GpuUploader::Prepare(*this); }

void RenderTexture::Resize(int width, int height)
{
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    // Compared after clamping: at 4096 × 4096, asking for 5000 × 5000 changes nothing.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++version_;
}

} // namespace Engine
