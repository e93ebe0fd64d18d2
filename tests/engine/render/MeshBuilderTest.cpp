/*
 * Checks generated meshes by their counts, bounds, normals and winding, and checks how meshes are
 * merged and how bad indices are handled. One parameterised test builds each primitive from a
 * table and puts it through the same geometric rules. Separate tests cover the height strip, the
 * goal net, appending under a transform, and a mesh's own index filtering, version and normals.
 * The winding checks share one idea: the cross product of two triangle edges must point the same
 * way as the stored normals.
 */
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/render/MeshBuilder.h"

namespace Engine {
namespace {

struct PrimitiveCase {
    std::string name;
    // A function rather than a finished mesh, so the building happens inside the test that checks
    // it and not while the table is registered.
    std::function<Mesh()> build;
    std::size_t vertices;
    std::size_t indices;
    glm::vec3 boundsSize;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, CountsBoundsNormalsAndWinding)
{
    const PrimitiveCase& c = GetParam();
    const Mesh mesh = c.build();
    EXPECT_EQ(mesh.Vertices().size(), c.vertices);
    EXPECT_EQ(mesh.Indices().size(), c.indices);
    const glm::vec3 size = mesh.Bounds().Size();
    EXPECT_NEAR(size.x, c.boundsSize.x, 1e-3f);
    EXPECT_NEAR(size.y, c.boundsSize.y, 1e-3f);
    EXPECT_NEAR(size.z, c.boundsSize.z, 1e-3f);
    for (const Vertex& v : mesh.Vertices()) {
        // ASSERT rather than EXPECT in these loops: the first bad vertex ends the test instead of
        // flooding the output with thousands of failures.
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        ASSERT_GE(v.uv.x, -1e-4f);
        ASSERT_LE(v.uv.x, 1.0f + 1e-4f);
        ASSERT_GE(v.uv.y, -1e-4f);
        ASSERT_LE(v.uv.y, 1.0f + 1e-4f);
        ASSERT_TRUE(mesh.Bounds().Contains(v.position, 1e-4f));
        ASSERT_LE(glm::length(v.position - mesh.Sphere().center), mesh.Sphere().radius + 1e-4f);
    }
    // Every triangle faces the way its vertex normals point (culling and lighting rely on it).
    const auto& idx = mesh.Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vertex& a = mesh.Vertices()[idx[t]];
        const Vertex& b = mesh.Vertices()[idx[t + 1]];
        const Vertex& d = mesh.Vertices()[idx[t + 2]];
        // A triangle without area has a zero cross product and fails the strict comparison below,
        // so a primitive may not hide collapsed triangles at its poles. Summing the three normals
        // gives the average direction, which suits curved surfaces where no single vertex normal
        // matches the face.
        const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << c.name << " triangle " << t / 3;
    }
}

// The expected counts are written as sums that show the layout. The capsule has 14 rows of 17
// vertices, so 13 bands of 16 cells: 11 bands give two triangles per cell and the 2 pole bands
// one, 384 triangles in all. Rows hold one vertex more than there are segments, because the seam
// is stored twice with different texture coordinates. The last argument turns each name into a
// test name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"Box",
                      [] {
                          // Corners are not shared between faces, as each face needs its own
                          // normal: 6 faces of 4 vertices make 24, and 6 faces of 2 triangles make
                          // 36 indices.
                          return MeshBuilder::Box({2, 3, 4});
                      },
                      24,
                      36,
                      {2, 3, 4}},
        // 17 rows of 25 vertices; the pole rows make one triangle per cell.
        PrimitiveCase{"UvSphere",
                      [] { return MeshBuilder::UvSphere(1.0f, 24, 16); },
                      17 * 25,
                      (24 * 14 * 2 + 24 * 2) * 3,
                      {2, 2, 2}},
        PrimitiveCase{"IcoSphere", [] { return MeshBuilder::IcoSphere(1.0f, 2); }, 162, 320 * 3, {2, 2, 2}},
        PrimitiveCase{"Capsule",
                      [] { return MeshBuilder::Capsule(0.5f, 3.0f, 16, 6); },
                      14 * 17,
                      (16 * 11 * 2 + 16 * 2) * 3,
                      {1, 3, 1}},
        PrimitiveCase{"Cylinder",
                      [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 24, true); },
                      2 * 25 + 2 * 26,
                      (24 * 2 + 24 * 2) * 3,
                      {1, 2, 1}},
        PrimitiveCase{"Cone", [] { return MeshBuilder::Cone(1.0f, 2.0f, 12); }, 12 * 3 + 14, (12 + 12) * 3, {2, 2, 2}},
        PrimitiveCase{"Plane", [] { return MeshBuilder::Plane(10.0f, 20.0f, 4, 8); }, 5 * 9, 4 * 8 * 6, {10, 0, 20}},
        PrimitiveCase{
            "Torus", [] { return MeshBuilder::Torus(1.0f, 0.25f, 32, 12); }, 33 * 13, 32 * 12 * 6, {2.5f, 0.5f, 2.5f}},
        PrimitiveCase{"Quad", [] { return MeshBuilder::Quad(2.0f, 1.0f); }, 4, 6, {2, 1, 0}},
        PrimitiveCase{"Tube",
                      [] {
                          // Two rings of 7 vertices and 6 sides of 6 indices, which leaves none
                          // for end caps. The cross-section is a hexagon with two corners on the x
                          // axis, so it is 2 * 0.1 = 0.2 wide but only 0.2 * sin 60° = 0.1732
                          // high.
                          return MeshBuilder::Tube({0, 0, 0}, {0, 0, 5}, 0.1f, 6);
                      },
                      14,
                      36,
                      {0.2f, 0.17320f, 5}}),
    [](const auto& param) { return param.param.name; });

TEST(MeshBuilderTest, HeightStripFollowsTheHeightAndItsNormalsLeanAwayFromTheSlope)
{
    // A ramp rising along +z: normals tilt towards -z.
    const Mesh ramp = MeshBuilder::HeightStrip(4.0f, 10.0f, 2, 10, [](float, float z) { return 0.5f * z; });
    EXPECT_EQ(ramp.Vertices().size(), 3u * 11u);
    // The strip is centred on the origin, so z runs from -5 to 5 and the height from -2.5 to 2.5.
    EXPECT_NEAR(ramp.Bounds().min.y, -2.5f, 1e-4f);
    EXPECT_NEAR(ramp.Bounds().max.y, 2.5f, 1e-4f);
    // The slope y = 0.5 z has the normal (0, 1, -0.5) before scaling. The loop expects it at the
    // border vertices too, where there is a neighbour on one side only.
    const glm::vec3 expected = glm::normalize(glm::vec3(0.0f, 1.0f, -0.5f));
    for (const Vertex& v : ramp.Vertices()) {
        EXPECT_NEAR(v.position.y, 0.5f * v.position.z, 1e-4f);
        EXPECT_NEAR(glm::dot(v.normal, expected), 1.0f, 1e-4f);
    }
}

TEST(MeshBuilderTest, GoalNetStaysInsideTheGoalVolume)
{
    const Mesh net = MeshBuilder::GoalNet(7.0f, 2.5f, 2.0f, 0.5f, 0.02f);
    ASSERT_GT(net.TriangleCount(), 0u);
    // The net is centred on x, its mouth lies at z = 0 and its back at z = -2.
    EXPECT_NEAR(net.Bounds().min.x, -3.5f, 0.03f);
    EXPECT_NEAR(net.Bounds().max.x, 3.5f, 0.03f);
    EXPECT_NEAR(net.Bounds().max.y, 2.5f, 0.03f);
    EXPECT_NEAR(net.Bounds().min.z, -2.0f, 0.03f);
    EXPECT_NEAR(net.Bounds().max.z, 0.0f, 0.03f);
}

TEST(MeshBuilderTest, AppendMovesVerticesAndTurnsNormalsAndKeepsMirroredTrianglesFacingOut)
{
    const Mesh box = MeshBuilder::Box();
    MeshBuilder builder;
    builder.Append(box, glm::translate(glm::mat4(1.0f), {10, 0, 0}));
    // Mirroring reverses the winding of a triangle, so the index order has to be turned round as
    // well, or the box would face inwards.
    builder.Append(box, glm::scale(glm::mat4(1.0f), {-1, 1, 1})); // mirrored
    const Mesh merged = builder.Build("Merged");
    EXPECT_EQ(merged.Vertices().size(), 48u);
    EXPECT_EQ(merged.Indices().size(), 72u);
    // The moved box ends at 10 + 0.5 and the mirrored one, still at the origin, starts at -0.5.
    EXPECT_NEAR(merged.Bounds().max.x, 10.5f, 1e-5f);
    EXPECT_NEAR(merged.Bounds().min.x, -0.5f, 1e-5f);
    const auto& idx = merged.Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vertex& a = merged.Vertices()[idx[t]];
        const glm::vec3 face = glm::cross(merged.Vertices()[idx[t + 1]].position - a.position,
                                          merged.Vertices()[idx[t + 2]].position - a.position);
        ASSERT_GT(glm::dot(face, a.normal), 0.0f) << "triangle " << t / 3;
    }
}

TEST(MeshTest, BadIndicesAreDroppedWithAWarningAndVersionsCountChanges)
{
    LogCapture log;
    std::vector<Vertex> vertices(3);
    vertices[1].position = {1, 0, 0};
    vertices[2].position = {0, 0, 1};
    // The first triple is valid, the second names vertex 7 of only 3, and the last index has no
    // triangle to belong to, so 3 indices remain.
    Mesh mesh(vertices, {0, 1, 2, 0, 1, 7, 2}, "Broken");
    EXPECT_EQ(mesh.Indices().size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Mesh Broken: triangles with bad indices were dropped"));
    const auto version = mesh.Version();
    // The order is reversed on purpose: {0, 1, 2} would face -y, {0, 2, 1} faces +y, which the
    // normal check below relies on.
    mesh.SetData(vertices, {0, 2, 1});
    EXPECT_GT(mesh.Version(), version);
    mesh.RecalculateNormals();
    EXPECT_NEAR(mesh.Vertices()[0].normal.y, 1.0f, 1e-5f); // (0,0,0) (0,0,1) (1,0,0) faces +y
}

} // namespace
} // namespace Engine
