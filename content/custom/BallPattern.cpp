/*
 * Computes the colour of a ball's surface at a unit direction from its centre. ColorAt picks one
 * pattern function by kind_; each of them works only from the direction and the two stored
 * colours. Classic, Plain and Stars also read one shared icosahedron, whose corners and face
 * centres serve as panel or star centres. Nothing changes between calls, so the same direction
 * gives the same colour.
 */
#include "content/custom/BallPattern.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/custom/HexColor.h"

namespace Content {

namespace {

constexpr float kPi = 3.14159265f;

// The 12 corners of an icosahedron (the pentagons of a classic ball) and its 20 face centres
// (the hexagons).
struct Icosahedron {
    // The order matters: the triangle table in the constructor refers to the corners by index.
    std::array<glm::vec3, 12> corners;
    std::array<glm::vec3, 20> faces;

    Icosahedron()
    {
        // The golden ratio, about 1.618. The raw corners all have length sqrt(1 + t * t), about
        // 1.902, so they are normalised before dot products compare them as cosines.
        const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
        const glm::vec3 raw[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
        for (int i = 0; i < 12; ++i) corners[static_cast<std::size_t>(i)] = glm::normalize(raw[i]);
        const int tris[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                 {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                 {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
        for (int i = 0; i < 20; ++i)
            faces[static_cast<std::size_t>(i)] = glm::normalize(corners[static_cast<std::size_t>(tris[i][0])] +
                                                                corners[static_cast<std::size_t>(tris[i][1])] +
                                                                corners[static_cast<std::size_t>(tris[i][2])]);
    }
};

const Icosahedron& Ico()
{
    // Built on the first call and kept, because the pattern functions ask for it at every
    // direction they colour.
    static const Icosahedron ico;
    return ico;
}

glm::vec4 Seam(glm::vec4 color) { return HexColor::Shade(color, -0.45f); }

} // namespace

BallPattern::Kind BallPattern::KindFromName(const std::string& name)
{
    if (name == "retro") return Kind::Retro;
    if (name == "stripes") return Kind::Stripes;
    if (name == "stars") return Kind::Stars;
    if (name == "swirl") return Kind::Swirl;
    if (name == "plain") return Kind::Plain;
    return Kind::Classic;
}

glm::vec4 BallPattern::ColorAt(glm::vec3 d) const
{
    switch (kind_) {
    case Kind::Classic: return Classic(d);
    case Kind::Retro: return Retro(d);
    case Kind::Stripes: return Stripes(d);
    case Kind::Stars: return Stars(d);
    case Kind::Swirl: return Swirl(d);
    case Kind::Plain: return Plain(d);
    }
    return base_;
}

glm::vec4 BallPattern::Classic(glm::vec3 d) const
{
    // Nearest and second-nearest panel centre: a seam runs where they are nearly as close.
    float best = -2.0f, second = -2.0f;
    bool pentagon = false;
    auto consider = [&](glm::vec3 c, bool isPentagon) {
        const float s = glm::dot(d, c);
        if (s > best) {
            // The old best must move to second before it is overwritten, or the seam test would
            // lose the runner-up.
            second = best;
            best = s;
            pentagon = isPentagon;
        } else if (s > second) {
            second = s;
        }
    };
    for (const glm::vec3& c : Ico().corners) consider(c, true);
    for (const glm::vec3& c : Ico().faces) consider(c, false);
    const glm::vec4 panel = pentagon ? panels_ : base_;
    // The gap between the two dot products grows evenly with distance from the border of two
    // panels. With 0.950 and 0.945 it is 0.005, which is a seam; with 0.95 and 0.90 it is panel.
    return best - second < 0.012f ? Seam(base_) : panel;
}

glm::vec4 BallPattern::Plain(glm::vec3 d) const
{
    // Dot products of unit vectors are never below -1, so the first corner always replaces this
    // start value.
    float best = -2.0f, second = -2.0f;
    for (const glm::vec3& c : Ico().corners) {
        const float s = glm::dot(d, c);
        if (s > best) {
            second = best;
            best = s;
        } else if (s > second) {
            second = s;
        }
    }
    // Only the 12 corners compete here, so the ball splits into 12 equal pentagons without the
    // hexagons of Classic.
    return best - second < 0.01f ? HexColor::Shade(base_, -0.22f) : base_;
}

glm::vec4 BallPattern::Retro(glm::vec3 d) const
{
    // Six leather panels, one per axis, each stitched into three strips.
    const glm::vec3 a = glm::abs(d);
    // The largest component picks the cube face that the direction passes through. For a unit
    // direction it is at least about 0.577, so the divisions below never meet zero.
    int axis = a.x > a.y ? (a.x > a.z ? 0 : 2) : (a.y > a.z ? 1 : 2);
    const float major = a[axis];
    const float u = d[(axis + 1) % 3] / major; // -1..1 across the panel
    const float v = d[(axis + 2) % 3] / major;
    const float across = axis % 2 == 0 ? u : v; // neighbouring panels run their strips crosswise
    const float along = axis % 2 == 0 ? v : u;
    if (std::abs(std::abs(along) - 1.0f) < 0.05f) return panels_;             // panel edge
    // Cuts at -1/3 and 1/3 make three strips of equal width. A value of 0.35 is about 0.017 from a
    // cut and falls in the seam.
    if (std::abs(std::abs(across) - 1.0f / 3.0f) < 0.03f) return Seam(base_); // strip seam
    const float grain = 0.03f * std::sin(across * 40.0f) * std::sin(along * 33.0f);
    return HexColor::Shade(base_, grain - 0.04f * std::abs(across));
}

glm::vec4 BallPattern::Stripes(glm::vec3 d) const
{
    const float y = std::abs(d.y);
    if (y < 0.22f) return panels_;
    if (y < 0.28f) return HexColor::Shade(base_, -0.08f);
    if (y > 0.93f) return panels_;
    return base_;
}

glm::vec4 BallPattern::Stars(glm::vec3 d) const
{
    const Icosahedron& ico = Ico();
    std::size_t nearest = 0;
    float best = -2.0f;
    for (std::size_t i = 0; i < ico.corners.size(); ++i) {
        const float s = glm::dot(d, ico.corners[i]);
        if (s > best) {
            best = s;
            nearest = i;
        }
    }
    const glm::vec3 c = ico.corners[nearest];
    // Tangent-plane coordinates around the corner.
    const glm::vec3 helper = std::abs(c.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 e1 = glm::normalize(glm::cross(helper, c));
    const glm::vec3 e2 = glm::cross(c, e1);
    // Stretching d until it meets the plane touching the ball at c leaves q flat in that plane, so
    // e1 and e2 measure it without distortion by height.
    const glm::vec3 q = d / std::max(best, 1e-3f) - c;
    const float x = glm::dot(q, e1), y = glm::dot(q, e2);
    const float r = std::sqrt(x * x + y * y);
    float angle = std::atan2(y, x) + kPi * 0.5f;
    const float sector = 2.0f * kPi / 5.0f;
    // fmod keeps the sign of its input, hence the second pass: -60 degrees becomes -60, then 12
    // within the 72 degree sector.
    angle = std::fmod(std::fmod(angle, sector) + sector, sector);
    const float t = std::abs(angle - sector * 0.5f) / (sector * 0.5f); // 0 at a tip, 1 between tips
    // The star's edge lies at 0.36 at a tip and 0.16 in a notch. Squaring pulls the sides inwards:
    // halfway, at t = 0.5, it is 0.21 and not 0.26.
    const float reach = 0.16f + (0.36f - 0.16f) * (1.0f - t) * (1.0f - t);
    if (r < reach) return panels_;
    if (r < reach + 0.03f) return HexColor::Shade(base_, 0.15f);
    return base_;
}

glm::vec4 BallPattern::Swirl(glm::vec3 d) const
{
    // Adding height to the longitude slants the three arms. The jump of atan2 by a full turn
    // becomes three whole turns inside the sine, so no break shows there.
    const float turn = std::atan2(d.z, d.x) + 2.4f * d.y;
    const float s = std::sin(3.0f * turn);
    if (s > 0.45f) return panels_;
    if (s > 0.3f) return HexColor::Mix(base_, panels_, 0.35f);
    return base_;
}

} // namespace Content
