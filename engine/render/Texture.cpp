#include "engine/render/Texture.h"

#include "engine/render/GpuUploader.h"

namespace Engine {

Texture::Texture(Image image, TextureSettings settings, std::string name)
    : name_(std::move(name)), image_(image.ToRgba()), width_(image_.Width()), height_(image_.Height()),
      settings_(settings)
{}

void Texture::SetPixels(Image image)
{
    image_ = image.ToRgba();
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

void Texture::SetSettings(TextureSettings settings)
{
    settings_ = settings;
    ++version_;
}

std::uintptr_t Texture::NativeHandle() const { return GpuUploader::Upload(*this); }

} // namespace Engine
