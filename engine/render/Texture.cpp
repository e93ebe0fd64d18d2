/*
 * Keeps a picture in the form the device takes and counts its changes in a version number. New
 * pixels pass through Stored and raise the version, while freeing the pixels leaves version and
 * size alone.
 */
#include "engine/render/Texture.h"

#include <utility>

#include "engine/render/GpuUploader.h"

namespace Engine {

namespace {

// An RGBA picture is taken as it is, and a coverage texture's one channel; others are converted.
Image Stored(Image image, const TextureSettings& settings)
{
    if (image.Channels() == 4 || (image.Channels() == 1 && settings.coverageOnly)) return image;
    return image.ToRgba();
}

} // namespace

// image_ is declared before width_ and height_, so the size is read from the converted picture;
// settings_ comes later, hence Stored gets the parameter.
Texture::Texture(Image image, TextureSettings settings, std::string name)
    : name_(std::move(name)), image_(Stored(std::move(image), settings)), width_(image_.Width()),
      height_(image_.Height()), settings_(settings)
{}

void Texture::SetPixels(Image image)
{
    image_ = Stored(std::move(image), settings_);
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
    // Taken out before the call, so the callback may set a new one.
    const std::function<void()> run = std::move(firstUse_);
    firstUse_ = nullptr;
    run();
}

void Texture::SetSettings(TextureSettings settings)
{
    settings_ = settings;
    if (image_.Channels() == 1 && !settings_.coverageOnly) image_ = image_.ToRgba();
    ++version_;
}

std::uintptr_t Texture::NativeHandle() const { return GpuUploader::Upload(*this); }

} // namespace Engine
