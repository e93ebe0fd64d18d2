#pragma once
// A picture on the CPU (RGBA, top row first; a coverage-only texture may keep a one-channel
// picture, its alpha, as it goes to the device) that the renderer uploads on first use and again
// whenever Version() changes. Share textures through std::shared_ptr. Once a window renderer has
// uploaded it, the CPU copy is freed (the GPU copy is the picture from then on) unless
// TextureSettings::keepPixels; Width() and Height() stay.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/GpuResource.h"
#include "engine/render/Image.h"

namespace Engine {

enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Repeat, Clamp };

struct TextureSettings {
    TextureFilter filter = TextureFilter::Mipmapped;
    TextureWrap wrap = TextureWrap::Repeat;
    bool keepPixels = false; // keep the CPU copy after the upload
    // Only the alpha counts, the colour is white (glyphs): the device keeps one byte a texel and
    // reads it as (1, 1, 1, alpha).
    bool coverageOnly = false;
};

class Texture {
public:
    Texture() = default;
    explicit Texture(Image image, TextureSettings settings = {}, std::string name = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Empty once uploaded, unless the settings keep it.
    const Image& Pixels() const { return image_; }
    bool PixelsFreed() const { return freed_; }
    const TextureSettings& Settings() const { return settings_; }

    // Replaces the picture (converted to RGBA, but for a coverage-only texture's one channel).
    void SetPixels(Image image);
    void SetSettings(TextureSettings settings);
    // Renderer side, right after an upload: frees the CPU copy unless the settings keep it.
    void FreePixelsAfterUpload() const;

    // For a texture whose picture is made only once something draws it: `firstUse` runs once, on
    // the main thread in the draw stage of the first frame whose window renderer draws the
    // texture while it has no pixels, just before its upload. It may SetPixels at once or in a
    // later frame (white shows until then). Headless runs never call it.
    void SetFirstUse(std::function<void()> firstUse) { firstUse_ = std::move(firstUse); }
    bool WaitsForFirstUse() const { return static_cast<bool>(firstUse_); }
    // Renderer side, at an upload without pixels.
    void RunFirstUse() const;

    std::uint64_t Version() const { return version_; }
    GpuSlot& Gpu() const { return gpu_; }
    // The renderer's name for the uploaded texture (an OpenGL texture name), 0 before the first
    // upload and in headless runs. Uploads on demand when a window renderer is running.
    std::uintptr_t NativeHandle() const;

private:
    std::string name_;
    mutable Image image_;
    int width_ = 0;
    int height_ = 0;
    mutable bool freed_ = false;
    TextureSettings settings_;
    std::uint64_t version_ = 1;
    mutable GpuSlot gpu_;
    mutable std::function<void()> firstUse_;
};

} // namespace Engine
