#pragma once
// The renderer of headless runs: draws nothing. Screen reads return a synthetic frame of the
// right size (the environment's sky gradient, top to bottom), so capture and sharing run as in a
// window. The screen size is the scene input's screen size.
#include "engine/render/Renderer.h"

namespace Engine {

class NullRenderer final : public Renderer {
public:
    static NullRenderer& Install(Scene& scene);
    explicit NullRenderer(Scene& scene);

    bool IsHeadless() const override { return true; }
    glm::ivec2 ScreenSize() const override;
    Image ReadScreen(PixelRect rect) override;

    void DrawScene() override;
    void Present() override;

    int FramesPresented() const { return framesPresented_; }

private:
    int framesPresented_ = 0;
};

} // namespace Engine
