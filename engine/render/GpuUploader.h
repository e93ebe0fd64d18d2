#pragma once
// The window renderer installs an uploader while its context lives, so UI code can ask a texture
// for its native handle without knowing about the renderer. Without one (headless) handles are 0.
#include <cstdint>

namespace Engine {

class RenderTexture;
class Texture;

class GpuUploader {
public:
    virtual ~GpuUploader() = default;
    virtual std::uintptr_t UploadTexture(const Texture& texture) = 0;
    virtual std::uintptr_t PrepareTarget(const RenderTexture& target) = 0;

    static void Install(GpuUploader* uploader);
    static void Uninstall(GpuUploader* uploader);
    static std::uintptr_t Upload(const Texture& texture);
    static std::uintptr_t Prepare(const RenderTexture& target);
};

} // namespace Engine
