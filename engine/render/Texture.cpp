#include "engine/render/Texture.h"

#include "engine/render/GpuUploader.h"

namespace Engine {

namespace {

// An RGBA picture is taken as it is; others are converted.
Image Rgba(Image image) { return image.Channels() == 4 ? std::move(image) : image.ToRgba(); }

} // namespace

Texture::Texture(Image image, TextureSettings settings, std::string name)
    : name_(std::move(name)), image_(Rgba(std::move(image))), width_(image_.Width()), height_(image_.Height()),
      settings_(settings)
{}

void Texture::SetPixels(Image image)
{
    image_ = Rgba(std::move(image));
    width_ = image_.Width();
    height_ = image_.Height();
    freed_ = false;
    ++version_;
}

void Texture::FreePixelsAfterUpload() const
{
    if (settings_.keepPixels || image_.Empty()) return;
    image_ = Image();
    freed_ = true;
}

void Texture::RunFirstUse() const
{
    if (!firstUse_) return;
    const std::function<void()> run = std::move(firstUse_);
    firstUse_ = nullptr;
    run();
}

void Texture::SetSettings(TextureSettings settings)
{
    settings_ = settings;
    ++version_;
}

std::uintptr_t Texture::NativeHandle() const { return GpuUploader::Upload(*this); }

} // namespace Engine
