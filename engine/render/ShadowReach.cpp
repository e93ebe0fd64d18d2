#include "engine/render/ShadowReach.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace Engine {
namespace {

// The part [t0, t1] (t0 >= 0) of the ray from `from` along `direction` inside `box`.
bool ClipRay(glm::vec3 from, glm::vec3 direction, const Aabb& box, float& t0, float& t1)
{
    t0 = 0.0f;
    t1 = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        if (std::abs(direction[i]) < 1e-6f) {
            if (from[i] < box.min[i] || from[i] > box.max[i]) return false;
            continue;
        }
        float a = (box.min[i] - from[i]) / direction[i];
        float b = (box.max[i] - from[i]) / direction[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

} // namespace

int ShadowReach::Rects::Area() const
{
    int area = 0;
    for (int i = 0; i < count; ++i) area += rects[i].Area();
    return area;
}

void ShadowReach::Begin(glm::vec3 lightDirection, const glm::mat4& viewProjection, glm::ivec2 viewport, float margin)
{
    casters_.clear();
    light_ = glm::normalize(lightDirection);
    viewProjection_ = viewProjection;
    viewport_ = viewport;
    margin_ = margin;
}

void ShadowReach::AddCaster(const Aabb& box) { casters_.push_back(box); }

ShadowReach::Rects ShadowReach::For(const Aabb& box) const
{
    Rects out;
    for (const Aabb& caster : casters_) Add(out, Landing(caster, box));
    return out;
}

PixelRect ShadowReach::Landing(const Aabb& caster, const Aabb& receiver) const
{
    // The caster's box moves along the light; its centre's path meets the receiver's box grown by
    // the caster's half size from t0 to t1.
    const glm::vec3 half = caster.Size() * 0.5f + margin_;
    const glm::vec3 centre = caster.Center();
    float t0 = 0.0f, t1 = 0.0f;
    if (!ClipRay(centre, light_, {receiver.min - half, receiver.max + half}, t0, t1)) return {};
    // The swept box, cut to the receiver: the shadow lands on the receiver's surface.
    const glm::vec3 a = centre + light_ * t0, b = centre + light_ * t1;
    const Aabb sweep{glm::max(glm::min(a, b) - half, receiver.min), glm::min(glm::max(a, b) + half, receiver.max)};
    return ScreenRect(sweep);
}

// The box's corners in clip space, and where its edges cross the near plane: the part of the
// box in front of the near plane has its corners among these points.
PixelRect ShadowReach::ScreenRect(const Aabb& box) const
{
    std::array<glm::vec4, 8> clip;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                          (corner & 4) ? box.max.z : box.min.z);
        clip[static_cast<std::size_t>(corner)] = viewProjection_ * glm::vec4(p, 1.0f);
    }
    auto inFront = [](const glm::vec4& c) { return c.z + c.w; }; // >= 0 in front of the near plane
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    auto take = [&](const glm::vec4& c) {
        const glm::vec2 ndc = glm::vec2(c) / std::max(c.w, 1e-6f);
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
        any = true;
    };
    for (int i = 0; i < 8; ++i) {
        const glm::vec4& c = clip[static_cast<std::size_t>(i)];
        if (inFront(c) >= 0.0f) take(c);
        for (int axis = 1; axis < 8; axis <<= 1) { // each edge once, from its lower corner
            if (i & axis) continue;
            const glm::vec4& d = clip[static_cast<std::size_t>(i | axis)];
            const float fc = inFront(c), fd = inFront(d);
            if ((fc < 0.0f) != (fd < 0.0f)) take(glm::mix(c, d, fc / (fc - fd)));
        }
    }
    if (!any) return {};
    const glm::vec2 size(viewport_);
    // A pixel of slack on each side for the rasteriser's rounding.
    const glm::vec2 from = glm::clamp((lo * 0.5f + 0.5f) * size - 1.0f, glm::vec2(0.0f), size);
    const glm::vec2 to = glm::clamp((hi * 0.5f + 0.5f) * size + 1.0f, glm::vec2(0.0f), size);
    const int x0 = static_cast<int>(std::floor(from.x)), y0 = static_cast<int>(std::floor(from.y));
    return {x0, y0, static_cast<int>(std::ceil(to.x)) - x0, static_cast<int>(std::ceil(to.y)) - y0};
}

// Overlapping rectangles are merged, so the list stays disjoint; past kMaxRects the new one joins
// the rectangle it grows least.
void ShadowReach::Add(Rects& rects, const PixelRect& rect)
{
    if (rect.Empty()) return;
    PixelRect merged = rect;
    for (bool again = true; again;) {
        again = false;
        for (int i = 0; i < rects.count; ++i) {
            if (!rects.rects[i].Overlaps(merged)) continue;
            merged = rects.rects[i].Union(merged);
            rects.rects[i] = rects.rects[--rects.count];
            again = true;
            break;
        }
    }
    if (rects.count < kMaxRects) {
        rects.rects[rects.count++] = merged;
        return;
    }
    int best = 0, bestGrowth = std::numeric_limits<int>::max();
    for (int i = 0; i < rects.count; ++i) {
        const int growth = rects.rects[i].Union(merged).Area() - rects.rects[i].Area();
        if (growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    const PixelRect grown = rects.rects[best].Union(merged);
    rects.rects[best] = rects.rects[--rects.count];
    Add(rects, grown);
}

} // namespace Engine
