#pragma once
// A picture on the CPU (RGBA, top row first) that the renderer uploads on first use and again
// whenever Version() changes. Share textures through std::shared_ptr.
#include <cstdint>
#include <string>

#include "engine/render/GpuResource.h"
#include "engine/render/Image.h"

namespace Engine {

enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Repeat, Clamp };

struct TextureSettings {
    TextureFilter filter = TextureFilter::Mipmapped;
    TextureWrap wrap = TextureWrap::Repeat;
};

class Texture {
public:
    Texture() = default;
    explicit Texture(Image image, TextureSettings settings = {}, std::string name = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return name_; }
    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }
    const Image& Pixels() const { return image_; }
    const TextureSettings& Settings() const { return settings_; }

    // Replaces the picture (converted to RGBA).
    void SetPixels(Image image);
    void SetSettings(TextureSettings settings);

    std::uint64_t Version() const { return version_; }
    GpuSlot& Gpu() const { return gpu_; }
    // The renderer's name for the uploaded texture (an OpenGL texture name), 0 before the first
    // upload and in headless runs. Uploads on demand when a window renderer is running.
    std::uintptr_t NativeHandle() const;

private:
    std::string name_;
    Image image_;
    TextureSettings settings_;
    std::uint64_t version_ = 1;
    mutable GpuSlot gpu_;
};

} // namespace Engine
