#include "engine/render/Texture.h"

#include "engine/render/GpuUploader.h"

namespace Engine {

Texture::Texture(Image image, TextureSettings settings, std::string name)
    : name_(std::move(name)), image_(image.ToRgba()), settings_(settings)
{}

void Texture::SetPixels(Image image)
{
    image_ = image.ToRgba();
    ++version_;
}

void Texture::SetSettings(TextureSettings settings)
{
    settings_ = settings;
    ++version_;
}

std::uintptr_t Texture::NativeHandle() const { return GpuUploader::Upload(*this); }

} // namespace Engine
