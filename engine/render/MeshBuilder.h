#pragma once
// Meshes built in code: the primitives the game's art is made of, plus a builder for custom shapes
// (dune strips, goal nets, whole segments merged into one mesh to save draw calls). Every primitive
// is centred on the origin with y up, has unit normals and UVs in 0..1, and winds its triangles
// counter-clockwise seen from outside.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/Mesh.h"

namespace Engine {

class MeshBuilder {
public:
    // Primitives.
    static Mesh Box(glm::vec3 size = glm::vec3(1.0f));
    static Mesh UvSphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static Mesh IcoSphere(float radius = 0.5f, int subdivisions = 2);
    // Along y; height is the whole length including both caps (at least 2 × radius).
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 6);
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24, bool capped = true);
    // Base at y = -height/2, tip at +height/2.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // In the xz plane facing +y; cells subdivide it into a grid.
    static Mesh Plane(float width = 1.0f, float depth = 1.0f, int cellsX = 1, int cellsZ = 1);
    // Around y.
    static Mesh Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 32, int sides = 12);
    // A quad in the xy plane facing +z (billboards, cards).
    static Mesh Quad(float width = 1.0f, float height = 1.0f);

    // A height-mapped strip in the xz plane from (-width/2, -length/2) to (width/2, length/2); y is
    // height(x, z). Smooth normals from the surface; uv (0..1 across, 0..1 along).
    static Mesh HeightStrip(float width, float length, int cellsX, int cellsZ,
                            const std::function<float(float x, float z)>& height);
    // A round tube from a to b (a thin post or a strand of a net), open at the ends.
    static Mesh Tube(glm::vec3 a, glm::vec3 b, float radius, int sides = 6);
    // Thin tubes along every (a, b) pair, as one mesh.
    static Mesh TubeLattice(const std::vector<std::pair<glm::vec3, glm::vec3>>& strands, float radius, int sides = 4);
    // The net of a goal whose mouth spans x in [-width/2, width/2], y in [0, height] at z = 0 and
    // which reaches back to z = -depth: back, roof and both sides as a lattice of strands `spacing`
    // apart.
    static Mesh GoalNet(float width, float height, float depth, float spacing, float strandRadius);

    // Custom shapes.
    MeshBuilder() = default;
    std::uint32_t AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles a-b-c, a-c-d.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // Appends a mesh moved by `transform` (normals by its inverse transpose).
    void Append(const Mesh& mesh, const glm::mat4& transform = glm::mat4(1.0f));
    std::size_t VertexCount() const { return vertices_.size(); }
    std::size_t IndexCount() const { return indices_.size(); }
    Mesh Build(std::string name = {});

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace Engine
