/*
 * Draws one sprite into a Dear ImGui draw list as filled polygons, circles and strokes.
 * SpritePainter::Draw rejects empty boxes and fully transparent tints, then builds a short-lived
 * Shapes, which tints the colours, works out the icon square and picks a routine by shape. Boxes,
 * gradients and flags fill the whole rectangle, while the other shapes are laid out in a 0..1
 * square that IconSpace maps to pixels. Parts are painted back to front, so the order of calls
 * inside a routine decides what covers what.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <imgui.h>

#include "engine/ui/Sprite.h"

namespace Engine::UI {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Round icons (coins, balls, rings) are cut finer than the corners of boxes, which the window's
// UI cuts coarsely: their chords lie at most this many pixels inside the circle.
constexpr float kIconCurveError = 0.3f;

// Chords of a whole circle of `radius` pixels for that error, even, as the draw list likes them.
int CircleSegments(float radius)
{
    // Radius 0 would divide by zero below, and a radius of 0.1 would ask for acos(-2), which is
    // not a number.
    if (radius <= kIconCurveError) return 4;
    // A chord over the angle 2*pi/n dips radius * (1 - cos(pi/n)) inside the circle; this is
    // solved for n. Radius 10 gives acos(0.97) = 0.246, so 12.8, rounded up to 13 and then to the
    // even 14.
    const int n = static_cast<int>(std::ceil(kPi / std::acos(1.0f - kIconCurveError / radius)));
    return std::clamp((n + 1) / 2 * 2, 4, 512);
}

ImU32 Pack(glm::vec4 c)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

// Unit space of an icon: a square centred in the box; u right, v down, both 0..1, turned by the
// sprite's rotation about the centre.
struct IconSpace {
    ImVec2 centre;
    // Pixels, the shorter side of the box: a 200 by 100 box gives an icon spanning x 50 to 150 of
    // it.
    float side;
    float cosA;
    float sinA;

    ImVec2 P(float u, float v) const
    {
        const float x = u - 0.5f;
        const float y = v - 0.5f;
        // Counter-clockwise on screen (y down): rotate by -angle in these coordinates.
        const float rx = x * cosA + y * sinA;
        // With 90 degrees (cos 0, sin 1) the top middle (0.5, 0) has x 0 and y -0.5 and lands at
        // rx -0.5, ry 0: up has become left.
        const float ry = -x * sinA + y * cosA;
        return ImVec2(centre.x + rx * side, centre.y + ry * side);
    }
    float L(float length) const { return length * side; }
};

// One drawing job. It refers to the list and the sprite without copying them, so it must not
// outlive either; SpritePainter::Draw uses it as a temporary within one statement.
class Shapes {
public:
    Shapes(ImDrawList& list, const Sprite& sprite, const ImVec2& min, const ImVec2& max, glm::vec4 tint,
           float unitScale)
        : list_(list), sprite_(sprite), min_(min), max_(max), unitScale_(unitScale)
    {
        primary_ = Pack(sprite.primary * tint);
        secondary_ = Pack(sprite.secondary * tint);
        tint_ = tint;
        const float side = std::min(max.x - min.x, max.y - min.y);
        const float a = sprite.rotationDegrees * kPi / 180.0f;
        icon_ = {ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f), side, std::cos(a), std::sin(a)};
    }

    void Draw()
    {
        // There is no default, so a new SpriteShape draws nothing until it gets a case here.
        switch (sprite_.shape) {
        case SpriteShape::Rect: Box(0.0f); break;
        case SpriteShape::RoundedRect: Box(sprite_.cornerRadius * unitScale_); break;
        case SpriteShape::Gradient: Gradient(); break;
        case SpriteShape::Circle: Circle(); break;
        case SpriteShape::Ring: Ring(); break;
        case SpriteShape::Coin: Coin(); break;
        case SpriteShape::Gem: Gem(); break;
        case SpriteShape::Gear: Gear(); break;
        case SpriteShape::Pause: Pause(); break;
        case SpriteShape::Play: Poly({{0.28f, 0.15f}, {0.85f, 0.5f}, {0.28f, 0.85f}}, primary_); break;
        case SpriteShape::Arrow: Arrow(); break;
        case SpriteShape::Lock: Lock(); break;
        case SpriteShape::Check: Stroke({{0.18f, 0.52f}, {0.42f, 0.76f}, {0.84f, 0.28f}}, Thick(), primary_); break;
        case SpriteShape::Cross:
            Stroke({{0.2f, 0.2f}, {0.8f, 0.8f}}, Thick(), primary_);
            Stroke({{0.8f, 0.2f}, {0.2f, 0.8f}}, Thick(), primary_);
            break;
        case SpriteShape::Star: Star(); break;
        case SpriteShape::Shirt: Shirt(); break;
        case SpriteShape::Ball: Ball(); break;
        case SpriteShape::FlagStripes: Flag(); break;
        case SpriteShape::BackChevron: Stroke({{0.66f, 0.12f}, {0.3f, 0.5f}, {0.66f, 0.88f}}, Thick(), primary_); break;
        case SpriteShape::Plus:
            Quad(0.42f, 0.15f, 0.58f, 0.85f, primary_);
            Quad(0.15f, 0.42f, 0.85f, 0.58f, primary_);
            break;
        case SpriteShape::Trophy: Trophy(); break;
        case SpriteShape::Share: Share(); break;
        case SpriteShape::Music: Music(); break;
        case SpriteShape::Speaker: Speaker(); break;
        case SpriteShape::Vibrate: Vibrate(); break;
        case SpriteShape::Home: Home(); break;
        case SpriteShape::Podium: Podium(); break;
        }
    }

private:
    struct UV {
        float u;
        float v;
    };

    // Stroke width in pixels: the default 0.18 on a 50 pixel icon gives 9. The clamp keeps it
    // between a fiftieth and half of the side.
    float Thick() const { return icon_.L(std::clamp(sprite_.thickness, 0.02f, 0.5f)); }

    // The points must form a convex outline, clockwise on screen, as the anti-aliased fill
    // requires; concave shapes are split into several calls. Points past the sixteenth are
    // dropped.
    void Poly(std::initializer_list<UV> points, ImU32 color)
    {
        ImVec2 buffer[16];
        int n = 0;
        for (const UV& p : points)
            if (n < 16) buffer[n++] = icon_.P(p.u, p.v);
        list_.AddConvexPolyFilled(buffer, n, color);
    }

    void Stroke(std::initializer_list<UV> points, float thickness, ImU32 color)
    {
        ImVec2 buffer[16];
        int n = 0;
        for (const UV& p : points)
            if (n < 16) buffer[n++] = icon_.P(p.u, p.v);
        list_.AddPolyline(buffer, n, color, ImDrawFlags_None, thickness);
        // Round caps and joints, as finely cut as their size needs.
        for (int i = 0; i < n; ++i)
            list_.AddCircleFilled(buffer[i], thickness * 0.5f, color, CircleSegments(thickness * 0.5f));
    }

    void Quad(float u0, float v0, float u1, float v1, ImU32 color)
    {
        Poly({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, color);
    }

    void Disc(float u, float v, float r, ImU32 color)
    {
        list_.AddCircleFilled(icon_.P(u, v), icon_.L(r), color, CircleSegments(icon_.L(r)));
    }

    void CircleLine(float r, ImU32 color, float thickness)
    {
        list_.AddCircle(icon_.P(0.5f, 0.5f), icon_.L(r), color, CircleSegments(icon_.L(r)), thickness);
    }

    // Angles are radians from the right, growing clockwise on screen, so pi to 2*pi is the upper
    // half.
    void Arc(float u, float v, float r, float from, float to, float thickness, ImU32 color)
    {
        // Recovers the sprite's angle, negated: y runs down, so a counter-clockwise turn lowers
        // the arc's angles.
        const float turn = std::atan2(-icon_.sinA, icon_.cosA);
        const float share = std::abs(to - from) / (2.0f * kPi);
        // The arc gets its share of a whole circle's chords: at radius 10 a half circle gets 7 of
        // 14.
        const int segments = std::max(2, static_cast<int>(std::ceil(CircleSegments(icon_.L(r)) * share)));
        list_.PathArcTo(icon_.P(u, v), icon_.L(r), from + turn, to + turn, segments);
        list_.PathStroke(color, ImDrawFlags_None, thickness);
    }

    void Box(float radius)
    {
        radius = std::min(radius, std::min(max_.x - min_.x, max_.y - min_.y) * 0.5f);
        const float drawn = sprite_.drawnHeight * unitScale_;
        // Zero, or a height that reaches the whole box, takes the plain fill. Otherwise a drawn
        // height of 10 with radius 24 gives a band of max(10, 25) = 25 pixels. Rect comes here
        // too, with radius 0.
        if (drawn > 0.0f && drawn < max_.y - min_.y) {
            // The lowest band only, its top corners square under the face: at least a pixel
            // above the rounded ones, so the corners keep the radius of the whole shape.
            const float top = max_.y - std::max(drawn, radius + 1.0f);
            list_.AddRectFilled(ImVec2(min_.x, std::max(min_.y, top)), max_, primary_, radius,
                                ImDrawFlags_RoundCornersBottom);
        } else {
            list_.AddRectFilled(min_, max_, primary_, radius);
        }
        // The outline frames the whole box, also when only the band is filled.
        if (sprite_.outlineWidth > 0.0f)
            list_.AddRect(min_, max_, Pack(sprite_.outlineColor * tint_), radius, ImDrawFlags_None,
                          sprite_.outlineWidth * unitScale_);
    }

    void Gradient()
    {
        const int start = list_.VtxBuffer.Size;
        const float radius =
            std::min(sprite_.cornerRadius * unitScale_, std::min(max_.x - min_.x, max_.y - min_.y) * 0.5f);
        // Only the alpha of this white survives, as Recolour replaces the rest.
        list_.AddRectFilled(min_, max_, IM_COL32_WHITE, radius);
        // Must run before the outline is added, as Recolour changes each vertex up to the end of
        // the buffer.
        Recolour(start, [this](float y) { return GradientAt(y); });
        if (sprite_.outlineWidth > 0.0f)
            list_.AddRect(min_, max_, Pack(sprite_.outlineColor * tint_), radius, ImDrawFlags_None,
                          sprite_.outlineWidth * unitScale_);
        Gloss();
    }

    // The gradient's colour at screen row y, tinted.
    glm::vec4 GradientAt(float y) const
    {
        // A row a quarter of the way down gives t 0.25: three parts primary to one of secondary.
        // Vertices just outside the box are clamped to the end colours, and the floor of 0.001
        // guards the division for a very flat box.
        const float t = std::clamp((y - min_.y) / std::max(1e-3f, max_.y - min_.y), 0.0f, 1.0f);
        return (sprite_.primary + (sprite_.secondary - sprite_.primary) * t) * tint_;
    }

    // Gives the vertices from `start` on the colour `at` their row, keeping each vertex's own
    // alpha (the anti-aliased fringe).
    template <class ColourAt>
    void Recolour(int start, ColourAt&& at)
    {
        for (int i = start; i < list_.VtxBuffer.Size; ++i) {
            ImDrawVert& v = list_.VtxBuffer[i];
            glm::vec4 c = at(v.pos.y);
            // The shape was drawn in opaque white, so its inner vertices carry 255 and take the
            // new alpha whole, while the outer fringe carries 0 and stays invisible.
            c.a *= static_cast<float>((v.col >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
            v.col = Pack(c);
        }
    }

    // Over an opaque gradient the gloss is drawn in the colour white over the gradient would
    // give, opaque itself, so nothing blends under it; over a translucent one it is the white
    // layer it looks like.
    void Gloss()
    {
        if (sprite_.glossAlpha <= 0.0f) return;
        const float height = max_.y - min_.y;
        const ImVec2 lo(min_.x + sprite_.glossInset.x * unitScale_, min_.y + sprite_.glossInset.y * unitScale_);
        // The lower edge counts from the top of the box, not from the inset: with height 100 and a
        // scale of 1, the defaults give a band from 9 to 45.5.
        const ImVec2 hi(max_.x - sprite_.glossInset.x * unitScale_, min_.y + height * sprite_.glossLine);
        // The insets do not shrink with the box: a width of 20 with an inset of 14 leaves 14 to 6,
        // so no gloss is drawn.
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        const float radius = std::min(sprite_.glossRadius * unitScale_, std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f);
        const int start = list_.VtxBuffer.Size;
        list_.AddRectFilled(lo, hi, IM_COL32_WHITE, radius);
        const float gloss = std::clamp(sprite_.glossAlpha, 0.0f, 1.0f);
        // Alpha runs linearly from top to bottom, so testing both ends covers the rows between.
        const bool opaque = std::min(GradientAt(min_.y).a, GradientAt(max_.y).a) >= 1.0f;
        if (opaque)
            Recolour(start, [this, gloss](float y) {
                // Moves each channel toward white by the gloss share: 0.4 with gloss 0.25 becomes
                // 0.4 + 0.6 * 0.25 = 0.55. The white itself is not tinted.
                const glm::vec4 mixed = GradientAt(y) + (glm::vec4(1.0f) - GradientAt(y)) * gloss;
                return glm::vec4(mixed.r, mixed.g, mixed.b, 1.0f);
            });
        else
            Recolour(start, [this, gloss](float) { return glm::vec4(1.0f, 1.0f, 1.0f, gloss * tint_.a); });
    }

    void Circle()
    {
        Disc(0.5f, 0.5f, 0.5f, primary_);
        if (sprite_.outlineWidth > 0.0f)
            CircleLine(0.5f, Pack(sprite_.outlineColor * tint_), sprite_.outlineWidth * unitScale_);
    }

    void Ring()
    {
        const float t = std::clamp(sprite_.thickness, 0.02f, 1.0f);
        // The radius is pulled in by half the line width so the outer edge stays at 0.5: t 0.18
        // gives radius 0.455 and width 0.09, a band from 0.41 to 0.5.
        CircleLine(0.5f * (1.0f - t * 0.5f), primary_, icon_.L(0.5f * t));
    }

    void Coin()
    {
        Disc(0.5f, 0.5f, 0.5f, secondary_);
        Disc(0.5f, 0.5f, 0.41f, primary_);
        CircleLine(0.28f, secondary_, icon_.L(0.06f));
        // Runs from 189 to 252 degrees, a short glint at the upper left.
        Arc(0.5f, 0.5f, 0.34f, kPi * 1.05f, kPi * 1.4f, icon_.L(0.05f), Pack(glm::vec4(1, 1, 1, 0.55f) * tint_));
    }

    void Gem()
    {
        Poly({{0.25f, 0.12f}, {0.75f, 0.12f}, {0.97f, 0.38f}, {0.5f, 0.94f}, {0.03f, 0.38f}}, primary_);
        Poly({{0.25f, 0.12f}, {0.5f, 0.12f}, {0.36f, 0.38f}, {0.03f, 0.38f}}, secondary_);
        Poly({{0.36f, 0.38f}, {0.64f, 0.38f}, {0.5f, 0.94f}}, secondary_);
        const ImU32 edge = Pack(glm::vec4(1, 1, 1, 0.35f) * tint_);
        Stroke({{0.03f, 0.38f}, {0.97f, 0.38f}}, icon_.L(0.025f), edge);
    }

    void Gear()
    {
        const int teeth = 8;
        for (int i = 0; i < teeth; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / teeth;
            const float c = std::cos(a);
            const float s = std::sin(a);
            // Turns tooth coordinates, outward and sideways, into icon ones: tooth 2 is at 90
            // degrees (c 0, s 1), so its (0.5, 0) lands at (0.5, 1), the bottom.
            const auto at = [&](float radial, float side) {
                return UV{0.5f + c * radial - s * side, 0.5f + s * radial + c * side};
            };
            const UV p0 = at(0.3f, -0.09f), p1 = at(0.5f, -0.07f), p2 = at(0.5f, 0.07f), p3 = at(0.3f, 0.09f);
            Poly({p0, p1, p2, p3}, primary_);
        }
        // The ring spans 0.17 to 0.34, overlapping the tooth roots at 0.3 and leaving the hole
        // open.
        CircleLine(0.255f, primary_, icon_.L(0.17f));
    }

    // AddRectFilled draws upright boxes between two corners, so this shape presumes a rotation of
    // 0, as do the rounded boxes in Lock, Trophy and Vibrate.
    void Pause()
    {
        list_.AddRectFilled(icon_.P(0.22f, 0.15f), icon_.P(0.42f, 0.85f), primary_, icon_.L(0.05f));
        list_.AddRectFilled(icon_.P(0.58f, 0.15f), icon_.P(0.78f, 0.85f), primary_, icon_.L(0.05f));
    }

    void Arrow()
    {
        Poly({{0.5f, 0.08f}, {0.9f, 0.5f}, {0.1f, 0.5f}}, primary_);
        Quad(0.37f, 0.48f, 0.63f, 0.92f, primary_);
    }

    void Lock()
    {
        // The arc ends at (0.3, 0.44) and (0.7, 0.44), where the two legs start; the body, drawn
        // later from 0.46, covers their lower ends.
        Arc(0.5f, 0.44f, 0.2f, kPi, 2.0f * kPi, icon_.L(0.09f), primary_);
        Stroke({{0.3f, 0.44f}, {0.3f, 0.5f}}, icon_.L(0.09f), primary_);
        Stroke({{0.7f, 0.44f}, {0.7f, 0.5f}}, icon_.L(0.09f), primary_);
        list_.AddRectFilled(icon_.P(0.18f, 0.46f), icon_.P(0.82f, 0.92f), primary_, icon_.L(0.07f));
        Disc(0.5f, 0.63f, 0.07f, secondary_);
        Quad(0.465f, 0.63f, 0.535f, 0.79f, secondary_);
    }

    // Centred at 0.54 since a star reaches less far down than up: it spans 0.04 to about 0.94.
    void Star() { Star(0.5f, 0.54f, 0.5f, primary_); }

    // A five-pointed star of outer radius `r` about (u, v).
    void Star(float u, float v, float r, ImU32 color)
    {
        const UV c{u, v};
        UV outer[5];
        UV inner[5];
        for (int i = 0; i < 5; ++i) {
            // Starts at -90 degrees, the top, and steps by 72; each inner corner follows 36
            // degrees later at 0.4 of the radius.
            const float a = -kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / 5.0f;
            const float b = a + kPi / 5.0f;
            outer[i] = {c.u + r * std::cos(a), c.v + r * std::sin(a)};
            inner[i] = {c.u + 0.4f * r * std::cos(b), c.v + 0.4f * r * std::sin(b)};
        }
        // Concave: filled as triangles without their anti-aliased fringes (which would show
        // seams), then one smooth outline around the whole star.
        const ImDrawListFlags flags = list_.Flags;
        list_.Flags &= ~ImDrawListFlags_AntiAliasedFill;
        for (int i = 0; i < 5; ++i) {
            Poly({c, outer[i], inner[i]}, color);
            Poly({c, inner[i], outer[(i + 1) % 5]}, color);
        }
        // The list belongs to the caller, so later shapes need its own flags back.
        list_.Flags = flags;
        ImVec2 outline[10];
        for (int i = 0; i < 5; ++i) {
            outline[2 * i] = icon_.P(outer[i].u, outer[i].v);
            outline[2 * i + 1] = icon_.P(inner[i].u, inner[i].v);
        }
        list_.AddPolyline(outline, 10, color, ImDrawFlags_Closed, 1.0f);
    }

    void Shirt()
    {
        // The whole shirt is concave, so body and sleeves are separate convex pieces that meet
        // along u 0.27 and 0.73.
        Poly({{0.27f, 0.22f}, {0.4f, 0.13f}, {0.6f, 0.13f}, {0.73f, 0.22f}, {0.73f, 0.9f}, {0.27f, 0.9f}}, primary_);
        Poly({{0.27f, 0.22f}, {0.27f, 0.5f}, {0.14f, 0.56f}, {0.04f, 0.38f}}, primary_);
        Poly({{0.73f, 0.22f}, {0.96f, 0.38f}, {0.86f, 0.56f}, {0.73f, 0.5f}}, primary_);
        Poly({{0.41f, 0.13f}, {0.59f, 0.13f}, {0.5f, 0.26f}}, secondary_);
    }

    void Ball()
    {
        Disc(0.5f, 0.5f, 0.5f, primary_);
        const auto pentagon = [&](UV centre, float r, float turn) {
            UV p[5];
            for (int i = 0; i < 5; ++i) {
                const float a = turn + 2.0f * kPi * static_cast<float>(i) / 5.0f;
                p[i] = {centre.u + r * std::cos(a), centre.v + r * std::sin(a)};
            }
            Poly({p[0], p[1], p[2], p[3], p[4]}, secondary_);
        };
        pentagon({0.5f, 0.5f}, 0.17f, -kPi * 0.5f);
        for (int i = 0; i < 5; ++i) {
            const float a = -kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / 5.0f;
            // Turned by a, the patch points outward and its tip reaches 0.38 + 0.09 = 0.47, the
            // inner edge of the line drawn last.
            pentagon({0.5f + 0.38f * std::cos(a), 0.5f + 0.38f * std::sin(a)}, 0.09f, a);
        }
        CircleLine(0.485f, secondary_, icon_.L(0.03f));
    }

    void Flag()
    {
        // The array holds three colours, so the clamp keeps the index in range.
        const int n = std::clamp(sprite_.stripeCount, 1, 3);
        for (int i = 0; i < n; ++i) {
            // Fractions of the whole box, not of the icon square. One stripe's end and the next
            // one's start come from the same division, so they share an edge: three stripes meet
            // at 1/3 and 2/3.
            const float a = static_cast<float>(i) / static_cast<float>(n);
            const float b = static_cast<float>(i + 1) / static_cast<float>(n);
            ImVec2 lo;
            ImVec2 hi;
            if (sprite_.verticalStripes) {
                lo = ImVec2(min_.x + (max_.x - min_.x) * a, min_.y);
                hi = ImVec2(min_.x + (max_.x - min_.x) * b, max_.y);
            } else {
                lo = ImVec2(min_.x, min_.y + (max_.y - min_.y) * a);
                hi = ImVec2(max_.x, min_.y + (max_.y - min_.y) * b);
            }
            list_.AddRectFilled(lo, hi, Pack(sprite_.stripes[static_cast<std::size_t>(i)] * tint_));
        }
        if (sprite_.outlineWidth > 0.0f)
            list_.AddRect(min_, max_, Pack(sprite_.outlineColor * tint_), 0.0f, ImDrawFlags_None,
                          sprite_.outlineWidth * unitScale_);
    }

    void Trophy()
    {
        Poly({{0.24f, 0.1f}, {0.76f, 0.1f}, {0.72f, 0.38f}, {0.6f, 0.52f}, {0.4f, 0.52f}, {0.28f, 0.38f}}, primary_);
        // From 90 to 270 degrees is the left half circle and from -90 to 90 the right one, so the
        // handles curve away from the cup.
        Arc(0.24f, 0.27f, 0.11f, kPi * 0.5f, kPi * 1.5f, icon_.L(0.06f), primary_);
        Arc(0.76f, 0.27f, 0.11f, -kPi * 0.5f, kPi * 0.5f, icon_.L(0.06f), primary_);
        Quad(0.45f, 0.5f, 0.55f, 0.72f, primary_);
        list_.AddRectFilled(icon_.P(0.28f, 0.72f), icon_.P(0.72f, 0.88f), primary_, icon_.L(0.03f));
    }

    void Podium()
    {
        Quad(0.1f, 0.56f, 0.37f, 0.88f, primary_);
        // Overlaps both neighbours by 0.005, so no seam shows between the steps.
        Quad(0.365f, 0.4f, 0.635f, 0.88f, primary_);
        Quad(0.63f, 0.66f, 0.9f, 0.88f, primary_);
        Star(0.5f, 0.22f, 0.15f, secondary_);
    }

    void Share()
    {
        Stroke({{0.7f, 0.22f}, {0.3f, 0.5f}, {0.7f, 0.78f}}, icon_.L(0.06f), primary_);
        Disc(0.7f, 0.22f, 0.12f, primary_);
        Disc(0.3f, 0.5f, 0.12f, primary_);
        Disc(0.7f, 0.78f, 0.12f, primary_);
    }

    void Music()
    {
        Disc(0.36f, 0.74f, 0.13f, primary_);
        Quad(0.43f, 0.14f, 0.5f, 0.74f, primary_);
        Poly({{0.5f, 0.14f}, {0.78f, 0.3f}, {0.78f, 0.44f}, {0.5f, 0.28f}}, primary_);
    }

    void Speaker()
    {
        Quad(0.12f, 0.38f, 0.3f, 0.62f, primary_);
        Poly({{0.3f, 0.38f}, {0.52f, 0.17f}, {0.52f, 0.83f}, {0.3f, 0.62f}}, primary_);
        // Both waves are centred on the mouth of the cone and open 54 degrees up and down from the
        // right.
        Arc(0.52f, 0.5f, 0.17f, -kPi * 0.3f, kPi * 0.3f, icon_.L(0.06f), primary_);
        Arc(0.52f, 0.5f, 0.3f, -kPi * 0.3f, kPi * 0.3f, icon_.L(0.06f), primary_);
    }

    void Vibrate()
    {
        list_.AddRect(icon_.P(0.34f, 0.14f), icon_.P(0.66f, 0.86f), primary_, icon_.L(0.06f), ImDrawFlags_None,
                      icon_.L(0.06f));
        const float t = icon_.L(0.045f);
        Stroke({{0.22f, 0.3f}, {0.14f, 0.4f}, {0.22f, 0.5f}, {0.14f, 0.6f}, {0.22f, 0.7f}}, t, primary_);
        Stroke({{0.78f, 0.3f}, {0.86f, 0.4f}, {0.78f, 0.5f}, {0.86f, 0.6f}, {0.78f, 0.7f}}, t, primary_);
    }

    void Home()
    {
        // The roof's base at 0.48 overlaps the walls, which start at 0.46, and the door comes last
        // to lie on top.
        Poly({{0.5f, 0.1f}, {0.92f, 0.48f}, {0.08f, 0.48f}}, primary_);
        Quad(0.2f, 0.46f, 0.8f, 0.9f, primary_);
        Quad(0.42f, 0.62f, 0.58f, 0.9f, secondary_);
    }

    ImDrawList& list_;
    const Sprite& sprite_;
    ImVec2 min_;
    ImVec2 max_;
    // Pixels per canvas unit, for the sprite's radii, insets and outline; icon measures scale with
    // the side instead.
    float unitScale_;
    ImU32 primary_ = 0;
    ImU32 secondary_ = 0;
    glm::vec4 tint_{1.0f};
    IconSpace icon_{};
};

} // namespace

void SpritePainter::Draw(ImDrawList& list, const Sprite& sprite, const ImVec2& min, const ImVec2& max, glm::vec4 tint,
                         float unitScale)
{
    // Past this check width and height are positive, which the halved radii and the icon square
    // rely on. A tint alpha of 0 would make each colour invisible anyway.
    if (max.x - min.x <= 0.0f || max.y - min.y <= 0.0f || tint.a <= 0.0f) return;
    Shapes(list, sprite, min, max, tint, unitScale).Draw();
}

} // namespace Engine::UI
