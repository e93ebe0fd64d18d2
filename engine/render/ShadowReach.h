#pragma once
// Where on the screen the sun's shadows can fall on one receiver. A caster's shadow lies inside
// the caster's box swept along the light, and it lands on a receiver only where that
// sweep crosses the receiver's box; the screen rectangles of those crossings bound every shadowed
// pixel of the receiver. Outside them the shadow lookup answers "lit", so a receiver may be drawn
// without the lookup there and with it only inside them, at a fraction of the cost when the
// receiver is large (the grass) and the casters are small (the footballer, the ball).
#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/PixelRect.h"

namespace Engine {

class ShadowReach {
public:
    static constexpr int kMaxRects = 4;

    // Disjoint rectangles, clipped to the screen.
    struct Rects {
        int count = 0;
        std::array<PixelRect, kMaxRects> rects{};
        int Area() const;
    };

    // Once a view, before its casters are added: `lightDirection` is the way the light travels,
    // `margin` (world units) widens every caster by the reach of the shadow map's texels and filter.
    void Begin(glm::vec3 lightDirection, const glm::mat4& viewProjection, glm::ivec2 viewport, float margin);
    // Each caster drawn into the view's shadow map, by its box in the world.
    void AddCaster(const Aabb& box);

    // The rectangles of the screen where a shadow can fall on a receiver with the world box `box`.
    Rects For(const Aabb& box) const;
    // Whether the shadow of a caster with the world box `caster` can fall on the receiver with the
    // world box `receiver` anywhere on the screen (the casters added play no part).
    bool Reaches(const Aabb& caster, const Aabb& receiver) const { return !Landing(caster, receiver).Empty(); }
    // The part of the screen a box covers (its part in front of the eye).
    PixelRect ScreenRect(const Aabb& box) const;

private:
    // The screen rectangle of the part of `receiver` the caster's swept box crosses; empty if none.
    PixelRect Landing(const Aabb& caster, const Aabb& receiver) const;
    static void Add(Rects& rects, const PixelRect& rect);

    std::vector<Aabb> casters_;
    glm::vec3 light_{0.0f, -1.0f, 0.0f};
    glm::mat4 viewProjection_{1.0f};
    glm::ivec2 viewport_{0};
    float margin_ = 0.0f;
};

} // namespace Engine
