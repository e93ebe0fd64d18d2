#pragma once
// An off-screen picture a camera draws into (Camera::SetTargetTexture), shown in the UI through
// its native handle (the player card's footballer). Its rows are stored top row first, like an
// image, so the UI samples it with the usual (0,0) top-left texture coordinates.
#include <cstdint>

#include "engine/render/GpuResource.h"

namespace Engine {

class RenderTexture {
public:
    RenderTexture(int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void Resize(int width, int height);
    float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

    // The OpenGL name of the colour texture (made on demand while a window renderer runs); 0 in
    // headless runs. It stays the same until Resize.
    std::uintptr_t NativeHandle() const;

    // Renderer side.
    std::uint64_t Version() const { return version_; }
    GpuSlot& Gpu() const { return gpu_; }

private:
    int width_;
    int height_;
    std::uint64_t version_ = 1;
    mutable GpuSlot gpu_;
};

} // namespace Engine
