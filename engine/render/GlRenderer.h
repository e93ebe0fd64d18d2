#pragma once
// Internal to engine/render: the OpenGL 3.3 renderer of a Window (see Renderer.h for the frame).
// Add it through Renderer::Install, which falls back to a NullRenderer when the context fails.
#include <cstdint>
#include <memory>

#include "engine/render/GpuUploader.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Window;

class GlRenderer final : public Renderer, private GpuUploader {
public:
    struct Device;
    // The GPU side (programs, shadow map, UI host); nullptr and a log line when it cannot start.
    static std::unique_ptr<Device> OpenDevice(Window& window);

    GlRenderer(Scene& scene, Window& window, std::unique_ptr<Device> device);
    ~GlRenderer() override;

    bool IsHeadless() const override { return false; }
    glm::ivec2 ScreenSize() const override;
    Image ReadScreen(PixelRect rect) override;

    void DrawScene() override;
    void Present() override;
    void Shutdown() override;

private:
    std::uintptr_t UploadTexture(const Texture& texture) override;
    std::uintptr_t PrepareTarget(const RenderTexture& target) override;

    std::unique_ptr<Device> device_;
};

} // namespace Engine
