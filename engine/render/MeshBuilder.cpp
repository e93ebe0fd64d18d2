/*
 * Builds meshes in code in two ways. The curved and grid shapes fill local vertex and index
 * arrays, vertices with their normals first, and then add triangles through helpers that work out
 * the winding from those normals. Box, Quad and outside callers use a builder instance, where the
 * order of the corners given decides the winding. Both ways end in the Mesh constructor, which
 * drops bad indices and computes the bounds. Shapes are centred on the origin, except tubes, which
 * lie between their given points, and the goal net, which stands on y = 0.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace Engine {
namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kTwoPi = glm::two_pi<float>();

// Parametric shapes add their triangles through here: degenerate triangles (at poles) are
// skipped, and each triangle is wound so that it faces the way its vertex normals point.
void AddFacingTriangle(std::vector<std::uint32_t>& indices, const std::vector<Vertex>& vertices, std::uint32_t a,
                       std::uint32_t b, std::uint32_t c)
{
    const Vertex& va = vertices[a];
    const Vertex& vb = vertices[b];
    const Vertex& vc = vertices[c];
    const glm::vec3 ab = vb.position - va.position, ac = vc.position - va.position;
    const glm::vec3 face = glm::cross(ab, ac);
    // Relative to the triangle's size, so the rounding-off pole of a sphere counts as degenerate.
    const float longest =
        std::max({glm::dot(ab, ab), glm::dot(ac, ac), glm::dot(vc.position - vb.position, vc.position - vb.position)});
    // Both sides are in squared length, so the test gives the same answer for a tiny and a huge
    // triangle of the same shape.
    if (glm::length(face) <= 1e-6f * longest || longest <= 0.0f) return;
    // The sum of the three normals stands for the outward side. Callers must therefore have pushed
    // the vertices with usable normals before this runs; swapping two corners turns the triangle
    // over.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// A (columns + 1) × (rows + 1) vertex grid, already pushed row by row from `first`: two
// triangles per cell.
void AddGridCells(std::vector<std::uint32_t>& indices, const std::vector<Vertex>& vertices, std::uint32_t first,
                  int columns, int rows)
{
    // A row has one more vertex than it has cells. With 3 columns the stride is 4, so the cell at
    // row 1, column 2 has a = 6, b = 7, d = 10 and e = 11.
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            const std::uint32_t b = a + 1, d = a + stride, e = d + 1;
            // Both triangles share the diagonal from a to e. Where a row collapses to a point, as
            // at a sphere's pole, one of the two is degenerate and is skipped, leaving a simple
            // fan.
            AddFacingTriangle(indices, vertices, a, d, e);
            AddFacingTriangle(indices, vertices, a, e, b);
        }
}

// theta is measured down from +y, so 0 is the top pole and pi the bottom one; phi turns around y
// from +x towards +z. The result has unit length, so it serves as both normal and position on a
// unit sphere.
glm::vec3 SphereDirection(float theta, float phi)
{
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

// Any two unit vectors perpendicular to `axis` and to each other.
void Basis(glm::vec3 axis, glm::vec3& u, glm::vec3& v)
{
    // A helper nearly parallel to the axis would make the cross product almost zero and its
    // direction unreliable, so steep axes use x instead of y.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(axis, helper));
    // Needs no normalising: the axis is a unit vector and u is a unit vector at right angles to
    // it.
    v = glm::cross(axis, u);
}

// Adds an open tube, without end caps, after whatever the arrays already hold. sides must be at
// least 3, which the callers ensure. A tube costs 2 * (sides + 1) vertices and up to 2 * sides
// triangles.
void AppendTube(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, glm::vec3 a, glm::vec3 b,
                float radius, int sides)
{
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    // Ends that coincide give no direction to build around, and dividing by the length would yield
    // NaN, so nothing is added.
    if (length <= 1e-6f) return;
    glm::vec3 u, v;
    Basis(d / length, u, v);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int end = 0; end < 2; ++end)
        for (int s = 0; s <= sides; ++s) {
            const float angle = kTwoPi * static_cast<float>(s) / static_cast<float>(sides);
            const glm::vec3 n = u * std::cos(angle) + v * std::sin(angle);
            vertices.push_back({(end == 0 ? a : b) + n * radius,
                                n,
                                {static_cast<float>(s) / static_cast<float>(sides), static_cast<float>(end)}});
        }
    AddGridCells(indices, vertices, first, sides, 1);
}

} // namespace

// Uses 24 vertices, four per face, because the three faces that meet at a corner need different
// normals to keep the edges sharp.
Mesh MeshBuilder::Box(glm::vec3 size)
{
    struct Face {
        glm::vec3 n, u, v;
    };
    // In each row u cross v equals n. That makes the corner order below counter-clockwise seen
    // from outside, which matters because AddQuad does not correct the winding.
    static const Face faces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    const glm::vec3 half = size * 0.5f;
    MeshBuilder b;
    for (const Face& f : faces) {
        // Picks a corner of the cube from -1 to 1 and scales it per axis. For size (2, 4, 6), the
        // +x face's corner (-1, -1) is (1, -1, 1) in the cube and (1, -2, 3) in the mesh.
        auto corner = [&](float su, float sv) { return (f.n + f.u * su + f.v * sv) * half; };
        const std::uint32_t i0 = b.AddVertex(corner(-1, -1), f.n, {0, 0});
        const std::uint32_t i1 = b.AddVertex(corner(1, -1), f.n, {1, 0});
        const std::uint32_t i2 = b.AddVertex(corner(1, 1), f.n, {1, 1});
        const std::uint32_t i3 = b.AddVertex(corner(-1, 1), f.n, {0, 1});
        b.AddQuad(i0, i1, i2, i3);
    }
    return b.Build("Box");
}

// Rings run from the top pole to the bottom one. The poles are whole rows of vertices at one
// point, each with its own u, and the last column doubles the first for the texture seam. The
// smallest sphere, 3 segments by 2 rings, has 12 vertices and 6 triangles.
Mesh MeshBuilder::UvSphere(float radius, int segments, int rings)
{
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int r = 0; r <= rings; ++r) {
        const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n = SphereDirection(theta, phi);
            vertices.push_back({n * radius,
                                n,
                                {static_cast<float>(s) / static_cast<float>(segments),
                                 1.0f - static_cast<float>(r) / static_cast<float>(rings)}});
        }
    }
    AddGridCells(indices, vertices, 0, segments, rings);
    return Mesh(std::move(vertices), std::move(indices), "UvSphere");
}

// Starts from an icosahedron and splits each triangle into four, pushing new points out to the
// sphere, which spreads the triangles more evenly than UvSphere. Vertices are shared over the
// whole surface, with no doubled column at a texture seam.
Mesh MeshBuilder::IcoSphere(float radius, int subdivisions)
{
    // The golden ratio, about 1.618: with it, the twelve points below are the corners of a regular
    // icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                     {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& p : points) p = glm::normalize(p);
    std::vector<std::uint32_t> faces = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                        4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                        6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    // The triangle count grows fourfold per level: 20, 80, 320 and so on up to 81920 at level 6.
    // The clamp bounds that growth and treats negative levels as none.
    for (int level = 0; level < std::clamp(subdivisions, 0, 6); ++level) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
        auto midpoint = [&](std::uint32_t a, std::uint32_t b) {
            // Two neighbouring triangles walk their common edge in opposite directions. Ordering
            // the pair gives both the same key, so they share one midpoint and the surface stays
            // closed.
            const auto key = std::minmax(a, b);
            if (auto it = midpoints.find(key); it != midpoints.end()) return it->second;
            points.push_back(glm::normalize(points[a] + points[b]));
            const auto index = static_cast<std::uint32_t>(points.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<std::uint32_t> finer;
        finer.reserve(faces.size() * 4);
        for (std::size_t f = 0; f < faces.size(); f += 3) {
            const std::uint32_t a = faces[f], b = faces[f + 1], c = faces[f + 2];
            const std::uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles and the middle one, each keeping the direction of the
            // triangle it came from.
            finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        faces.swap(finer);
    }
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    // The points are unit vectors, so they double as normals. Longitude gives u and latitude gives
    // v: a point on +x lands at (0.5, 0.5), the top at v = 1.
    for (const glm::vec3& n : points)
        vertices.push_back({n * radius, n, {0.5f + std::atan2(n.z, n.x) / kTwoPi, 0.5f + std::asin(n.y) / kPi}});
    std::vector<std::uint32_t> indices;
    indices.reserve(faces.size());
    for (std::size_t f = 0; f < faces.size(); f += 3)
        AddFacingTriangle(indices, vertices, faces[f], faces[f + 1], faces[f + 2]);
    return Mesh(std::move(vertices), std::move(indices), "IcoSphere");
}

// height is the full height, caps included. The caps are two halves of a sphere moved apart along
// y, and one grid covers both and the wall between them.
Mesh MeshBuilder::Capsule(float radius, float height, int segments, int capRings)
{
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // A capsule cannot be lower than its two caps. At exactly that height the two equator rows
    // coincide, the wall's triangles are degenerate and get skipped, and a sphere remains.
    height = std::max(height, 2.0f * radius);
    const float halfCylinder = height * 0.5f - radius;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Rows from the top pole to the equator (lifted), then from the equator (lowered) to the
    // bottom pole; the band between the two equator rows is the cylinder.
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r <= capRings; ++r) {
            // The first half sweeps theta from 0 to pi / 2 and the second from pi / 2 to pi, so
            // the equator appears twice with the same normals but different heights.
            const float theta =
                kPi * 0.5f * (static_cast<float>(half) + static_cast<float>(r) / static_cast<float>(capRings));
            const float lift = half == 0 ? halfCylinder : -halfCylinder;
            for (int s = 0; s <= segments; ++s) {
                const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
                const glm::vec3 n = SphereDirection(theta, phi);
                const glm::vec3 p = n * radius + glm::vec3(0.0f, lift, 0.0f);
                vertices.push_back({p, n, {static_cast<float>(s) / static_cast<float>(segments), p.y / height + 0.5f}});
            }
        }
    // There are 2 * (capRings + 1) rows of vertices, one more than the bands between them: 4 cap
    // rings give 10 rows and 9 bands.
    AddGridCells(indices, vertices, 0, segments, 2 * capRings + 1);
    return Mesh(std::move(vertices), std::move(indices), "Capsule");
}

// The wall is a single band, as its normals do not change with height. Without caps the cylinder
// is an open pipe, visible from inside only if the material is double sided.
Mesh MeshBuilder::Cylinder(float radius, float height, int segments, bool capped)
{
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int row = 0; row < 2; ++row)
        for (int s = 0; s <= segments; ++s) {
            const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n{std::cos(phi), 0.0f, std::sin(phi)};
            vertices.push_back({n * radius + glm::vec3(0.0f, row == 0 ? -half : half, 0.0f),
                                n,
                                {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(row)}});
        }
    AddGridCells(indices, vertices, 0, segments, 1);
    if (capped)
        for (int cap = 0; cap < 2; ++cap) {
            // The caps get their own rim vertices, since the wall's normals point sideways;
            // sharing them would shade the edge as if it were round.
            const glm::vec3 n{0.0f, cap == 0 ? -1.0f : 1.0f, 0.0f};
            const auto centre = static_cast<std::uint32_t>(vertices.size());
            vertices.push_back({n * half, n, {0.5f, 0.5f}});
            for (int s = 0; s <= segments; ++s) {
                const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
                const glm::vec2 ring{std::cos(phi), std::sin(phi)};
                vertices.push_back({glm::vec3(ring.x * radius, n.y * half, ring.y * radius), n, ring * 0.5f + 0.5f});
            }
            // A fan around the centre. The ring starts right after the centre vertex and holds
            // segments + 1 vertices, so the last index, centre + 1 + segments, exists. The same
            // order serves both caps, because AddFacingTriangle turns the one that faces the wrong
            // way.
            for (int s = 0; s < segments; ++s)
                AddFacingTriangle(indices, vertices, centre, centre + 1 + static_cast<std::uint32_t>(s),
                                  centre + 2 + static_cast<std::uint32_t>(s));
        }
    return Mesh(std::move(vertices), std::move(indices), "Cylinder");
}

Mesh MeshBuilder::Cone(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // The side falls by height while it goes out by radius, so its normal goes out by height and
    // up by radius. For radius 3 and height 4 that is 0.8 outwards and 0.6 up.
    auto slantNormal = [&](float phi) {
        return glm::normalize(glm::vec3(std::cos(phi) * height, radius, std::sin(phi) * height));
    };
    // Each segment has three vertices of its own, because the tip has no single normal: it takes
    // the one halfway between the segment's edges. Neighbouring segments compute equal normals at
    // their common rim point, so the shading still runs smoothly around the base.
    for (int s = 0; s < segments; ++s) {
        const float phi0 = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
        const float phi1 = kTwoPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        const float u0 = static_cast<float>(s) / static_cast<float>(segments);
        const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        const auto first = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({{std::cos(phi0) * radius, -half, std::sin(phi0) * radius}, slantNormal(phi0), {u0, 0}});
        vertices.push_back({{std::cos(phi1) * radius, -half, std::sin(phi1) * radius}, slantNormal(phi1), {u1, 0}});
        vertices.push_back({{0.0f, half, 0.0f}, slantNormal((phi0 + phi1) * 0.5f), {(u0 + u1) * 0.5f, 1}});
        AddFacingTriangle(indices, vertices, first, first + 1, first + 2);
    }
    // The base is a separate fan with normals straight down, which keeps the rim sharp.
    const glm::vec3 down{0.0f, -1.0f, 0.0f};
    const auto centre = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{0.0f, -half, 0.0f}, down, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec2 ring{std::cos(phi), std::sin(phi)};
        vertices.push_back({glm::vec3(ring.x * radius, -half, ring.y * radius), down, ring * 0.5f + 0.5f});
    }
    for (int s = 0; s < segments; ++s)
        AddFacingTriangle(indices, vertices, centre, centre + 1 + static_cast<std::uint32_t>(s),
                          centre + 2 + static_cast<std::uint32_t>(s));
    return Mesh(std::move(vertices), std::move(indices), "Cone");
}

Mesh MeshBuilder::Plane(float width, float depth, int cellsX, int cellsZ)
{
    // A flat height strip, so the minimum of one cell each way and the upward winding come from
    // there. Only the name is replaced.
    Mesh strip = HeightStrip(width, depth, cellsX, cellsZ, [](float, float) { return 0.0f; });
    strip.SetName("Plane");
    return strip;
}

// The ring lies flat in the xz plane around the y axis. majorRadius reaches to the middle of the
// tube, so the outer edge is at majorRadius + minorRadius.
Mesh MeshBuilder::Torus(float majorRadius, float minorRadius, int segments, int sides)
{
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int s = 0; s <= segments; ++s) {
        const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 centre{std::cos(phi) * majorRadius, 0.0f, std::sin(phi) * majorRadius};
        for (int k = 0; k <= sides; ++k) {
            const float theta = kTwoPi * static_cast<float>(k) / static_cast<float>(sides);
            // The tube's circle is spanned by the outward direction at phi and by y: theta 0
            // points away from the axis, and pi / 2 points up.
            const glm::vec3 n{std::cos(theta) * std::cos(phi), std::sin(theta), std::cos(theta) * std::sin(phi)};
            vertices.push_back({centre + n * minorRadius,
                                n,
                                {static_cast<float>(s) / static_cast<float>(segments),
                                 static_cast<float>(k) / static_cast<float>(sides)}});
        }
    }
    // The inner loop above runs around the tube, so the sides are the columns and the segments the
    // rows. Swapping them would give a wrong stride whenever the two counts differ.
    AddGridCells(indices, vertices, 0, sides, segments);
    return Mesh(std::move(vertices), std::move(indices), "Torus");
}

Mesh MeshBuilder::Quad(float width, float height)
{
    MeshBuilder b;
    const glm::vec3 n{0.0f, 0.0f, 1.0f};
    const float hx = width * 0.5f, hy = height * 0.5f;
    const std::uint32_t a = b.AddVertex({-hx, -hy, 0.0f}, n, {0, 0});
    const std::uint32_t c = b.AddVertex({hx, -hy, 0.0f}, n, {1, 0});
    const std::uint32_t d = b.AddVertex({hx, hy, 0.0f}, n, {1, 1});
    const std::uint32_t e = b.AddVertex({-hx, hy, 0.0f}, n, {0, 1});
    // Counter-clockwise seen from +z, to match the normal.
    b.AddQuad(a, c, d, e);
    return b.Build("Quad");
}

// Calls height once per grid vertex, with x and z measured from the centre of the strip. For a
// width of 8 in 4 cells, the columns lie at x = -4, -2, 0, 2 and 4.
Mesh MeshBuilder::HeightStrip(float width, float length, int cellsX, int cellsZ,
                              const std::function<float(float x, float z)>& height)
{
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(static_cast<std::size_t>((cellsX + 1) * (cellsZ + 1)));
    for (int iz = 0; iz <= cellsZ; ++iz)
        for (int ix = 0; ix <= cellsX; ++ix) {
            const float u = static_cast<float>(ix) / static_cast<float>(cellsX);
            const float v = static_cast<float>(iz) / static_cast<float>(cellsZ);
            const float x = (u - 0.5f) * width, z = (v - 0.5f) * length;
            // The upward normal is a placeholder that lets AddGridCells wind the triangles to face
            // up. The real slopes need finished triangles, so RecalculateNormals fills them in
            // afterwards.
            vertices.push_back({{x, height(x, z), z}, {0.0f, 1.0f, 0.0f}, {u, v}});
        }
    AddGridCells(indices, vertices, 0, cellsX, cellsZ);
    Mesh mesh(std::move(vertices), std::move(indices), "HeightStrip");
    mesh.RecalculateNormals();
    return mesh;
}

// Returns an empty mesh when a and b are practically the same point.
Mesh MeshBuilder::Tube(glm::vec3 a, glm::vec3 b, float radius, int sides)
{
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    AppendTube(vertices, indices, a, b, radius, std::max(sides, 3));
    return Mesh(std::move(vertices), std::move(indices), "Tube");
}

// Merges the strands into one mesh. They simply pass through each other where they cross, with no
// joints.
Mesh MeshBuilder::TubeLattice(const std::vector<std::pair<glm::vec3, glm::vec3>>& strands, float radius, int sides)
{
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    sides = std::max(sides, 3);
    // An upper limit, since strands too short to have a direction add nothing.
    vertices.reserve(strands.size() * static_cast<std::size_t>(2 * (sides + 1)));
    for (const auto& [a, b] : strands) AppendTube(vertices, indices, a, b, radius, sides);
    return Mesh(std::move(vertices), std::move(indices), "TubeLattice");
}

// The mouth is open at z = 0 and the net runs back to z = -depth, with x centred. The back, the
// roof and both sides are covered by three families of strands, one for each axis that is divided.
Mesh MeshBuilder::GoalNet(float width, float height, float depth, float spacing, float strandRadius)
{
    // Keeps the division below from being by zero and bounds the number of strands for tiny or
    // negative spacings.
    spacing = std::max(spacing, 0.01f);
    const float hx = width * 0.5f;
    // Rounds to whole cells so that the strands end exactly on the edges, which makes the real
    // spacing only close to the one asked for: an extent of 1 at 0.3 gives 3 cells of 0.333.
    auto steps = [spacing](float extent) { return std::max(1, static_cast<int>(std::round(extent / spacing))); };
    const int nx = steps(width), ny = steps(height), nz = steps(depth);
    auto at = [](float from, float extent, int i, int n) {
        return from + extent * static_cast<float>(i) / static_cast<float>(n);
    };
    std::vector<std::pair<glm::vec3, glm::vec3>> strands;
    for (int i = 0; i <= nx; ++i) { // back verticals and roof strands along z
        const float x = at(-hx, width, i, nx);
        strands.push_back({{x, 0.0f, -depth}, {x, height, -depth}});
        strands.push_back({{x, height, 0.0f}, {x, height, -depth}});
    }
    for (int j = 0; j <= ny; ++j) { // back horizontals and side strands along z
        const float y = at(0.0f, height, j, ny);
        strands.push_back({{-hx, y, -depth}, {hx, y, -depth}});
        strands.push_back({{-hx, y, 0.0f}, {-hx, y, -depth}});
        strands.push_back({{hx, y, 0.0f}, {hx, y, -depth}});
    }
    for (int k = 0; k <= nz; ++k) { // roof strands across and side verticals
        const float z = at(0.0f, -depth, k, nz);
        strands.push_back({{-hx, height, z}, {hx, height, z}});
        strands.push_back({{-hx, 0.0f, z}, {-hx, height, z}});
        strands.push_back({{hx, 0.0f, z}, {hx, height, z}});
    }
    // Four sides are enough for thin strands and keep the net cheap, at 10 vertices and 8
    // triangles per strand.
    Mesh net = TubeLattice(strands, strandRadius, 4);
    net.SetName("GoalNet");
    return net;
}

// Returns the index to pass to AddTriangle and AddQuad, valid until Build. The normal may have any
// length; one close to zero becomes straight up.
std::uint32_t MeshBuilder::AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv)
{
    const float length = glm::length(normal);
    vertices_.push_back({position, length > 1e-12f ? normal / length : glm::vec3(0, 1, 0), uv});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

// Takes the indices as they are and neither checks nor rewinds them. Out of range ones are
// dropped, with a warning, when Build makes the mesh.
void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    indices_.insert(indices_.end(), {a, b, c});
}

// The corners must go around the quad in order, counter-clockwise from the front. It is split
// along the diagonal from a to c.
void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshBuilder::Append(const Mesh& mesh, const glm::mat4& transform)
{
    const glm::mat3 linear(transform);
    // Normals need the inverse transpose to stay perpendicular under uneven scaling. Stretching x
    // by 2 turns the normal (1, 1, 0) into (0.5, 1, 0) before it is normalised. The transform's 3
    // by 3 part must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirroring transform reverses the winding, so the loop below swaps two corners of each
    // triangle to keep the fronts outside.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    // Must be read before the vertices are added: it is what shifts the appended mesh's indices
    // past those already here.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const Vertex& v : mesh.Vertices()) {
        const glm::vec3 n = normalMatrix * v.normal;
        const float length = glm::length(n);
        vertices_.push_back(
            {glm::vec3(transform * glm::vec4(v.position, 1.0f)), length > 1e-12f ? n / length : n, v.uv});
    }
    const auto& indices = mesh.Indices();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (mirrored)
            AddTriangle(base + indices[t], base + indices[t + 2], base + indices[t + 1]);
        else
            AddTriangle(base + indices[t], base + indices[t + 1], base + indices[t + 2]);
    }
}

Mesh MeshBuilder::Build(std::string name)
{
    Mesh mesh(std::move(vertices_), std::move(indices_), std::move(name));
    // A moved-from vector is valid but its contents are unspecified. Clearing both leaves the
    // builder ready for another mesh, with indices starting at 0 again.
    vertices_.clear();
    indices_.clear();
    return mesh;
}

} // namespace Engine
