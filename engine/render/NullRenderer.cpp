/*
 * Answers screen reads with pixels computed on the spot from the environment's colours and the
 * input's screen size. Drawing only resets the statistics and counts cameras; presenting serves
 * captures, then counts the frame.
 */
#include "engine/render/NullRenderer.h"

#include <glm/common.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Environment.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

NullRenderer& NullRenderer::Install(Scene& scene) { return scene.AddSystem<NullRenderer>(scene); }

NullRenderer::NullRenderer(Scene& scene) : Renderer(scene) {}

glm::ivec2 NullRenderer::ScreenSize() const
{
    Input& input = GetScene().GetInput();
    return {input.ScreenWidth(), input.ScreenHeight()};
}

Image NullRenderer::ReadScreen(PixelRect rect)
{
    Image image(rect.width, rect.height, 3);
    if (image.Empty()) return image;
    const glm::ivec2 screen = ScreenSize();
    const EnvironmentSettings env = Environment::Current(GetScene());
    for (int row = 0; row < rect.height; ++row) {
        // With rect.y 10 and height 4, row 0 reads screen row 13 and row 3 reads row 10.
        const int screenY = rect.y + rect.height - 1 - row; // image rows run top down
        const bool inside = screenY >= 0 && screenY < screen.y;
        // Runs from 0 at the bottom row to 1 at the top; a one-row screen would otherwise divide
        // by zero.
        const float t = screen.y > 1 ? static_cast<float>(screenY) / static_cast<float>(screen.y - 1) : 0.0f;
        const glm::vec3 sky = t >= 0.5f ? glm::mix(env.skyHorizon, env.skyTop, (t - 0.5f) * 2.0f)
                                        : glm::mix(env.skyBottom, env.skyHorizon, t * 2.0f);
        for (int x = 0; x < rect.width; ++x) {
            const int screenX = rect.x + x;
            // Pixels off the screen turn black instead of being clipped, so the image keeps the
            // requested size.
            const bool visible = inside && screenX >= 0 && screenX < screen.x;
            image.SetColor(x, row, visible ? glm::vec4(sky, 1.0f) : glm::vec4(0, 0, 0, 1));
        }
    }
    return image;
}

void NullRenderer::DrawScene()
{
    stats_ = {};
    stats_.cameras = static_cast<int>(RenderRegistry::Of(GetScene()).cameras.Size());
}

void NullRenderer::Present()
{
    ServeCaptures();
    ++framesPresented_;
}

} // namespace Engine
