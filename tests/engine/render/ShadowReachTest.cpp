/*
 * Checks the screen rectangles that bound where casters throw their shadows on a receiver. A test
 * begins a reach with the light, the view and the screen size, adds casters, and then asks for the
 * rectangles on the ground; beginning again starts afresh. The expected places are worked out
 * separately, by sliding points along the light to y = 0 and projecting them to pixels. The
 * rectangles must hold those pixels, stay small, and not overlap when many casters share them.
 */
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/ShadowReach.h"

namespace Engine {
namespace {

constexpr glm::ivec2 kScreen{540, 960};
const Aabb kGround{{-24.5f, 0.0f, 0.0f}, {24.5f, 0.0f, 50.0f}};

// The menu's kind of view: 3 units up, 7.5 behind the kick spot, looking down the field.
glm::mat4 ViewProjection()
{
    const glm::mat4 view = glm::lookAt(glm::vec3(0.5f, 3.0f, -7.5f), glm::vec3(0.0f, 0.5f, 10.0f), glm::vec3(0, 1, 0));
    return glm::perspective(glm::radians(58.0f), 540.0f / 960.0f, 0.3f, 1500.0f) * view;
}

glm::vec2 Pixel(const glm::mat4& viewProjection, glm::vec3 p)
{
    const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
    // Dividing by w gives -1 to 1, which is moved to 0 to 1 and scaled to the screen: the centre
    // of the view becomes pixel (270, 480), with y counting upwards. It holds only for points in
    // front of the eye, where w is positive.
    return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(kScreen);
}

bool Inside(const ShadowReach::Rects& rects, glm::vec2 pixel)
{
    for (int i = 0; i < rects.count; ++i) {
        const PixelRect& r = rects.rects[i];
        // The edges count as inside, so a pixel exactly on a border passes.
        if (pixel.x >= r.x && pixel.y >= r.y && pixel.x <= r.x + r.width && pixel.y <= r.y + r.height) return true;
    }
    return false;
}

// Where the light through `p` meets the ground (y = 0).
glm::vec3 OnGround(glm::vec3 p, glm::vec3 light) { return p + light * (p.y / -light.y); }

struct CasterCase {
    const char* what;
    Aabb caster;
    int rects; // how many rectangles the shadow needs on the ground
};

TEST(ShadowReachTest, TheShadowOfEachCasterLiesInsideTheRectanglesAndTheyStaySmall)
{
    // The light must point downwards, since the ground point is found by dividing by -y. Each unit
    // of height moves the shadow 0.35 along x and 0.45 along z. The top of the pole, 40 high at
    // (-13.5, -16), thus lands at (0.5, 2), in front of the eye, although the pole itself stands
    // behind it.
    const glm::vec3 light = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
    const glm::mat4 vp = ViewProjection();
    const CasterCase cases[] = {
        {"the footballer at the kick spot", {{-0.4f, 0.0f, -0.3f}, {0.2f, 1.9f, 0.3f}}, 1},
        {"a goal frame down the field", {{-4.0f, 0.0f, 38.0f}, {4.0f, 2.5f, 40.0f}}, 1},
        {"a post beside the pitch, its shadow falling away from it", {{30.0f, 0.0f, 10.0f}, {30.5f, 3.0f, 10.5f}}, 0},
        {"a pole behind the eye whose shadow reaches the view", {{-13.5f, 0.0f, -16.0f}, {-12.5f, 40.0f, -15.0f}}, 1},
        {"a box wholly beyond the receiver's end", {{-1.0f, 0.0f, 60.0f}, {1.0f, 1.0f, 61.0f}}, 0},
    };
    ShadowReach reach;
    for (const CasterCase& c : cases) {
        SCOPED_TRACE(c.what);
        reach.Begin(light, vp, kScreen, 0.0f);
        reach.AddCaster(c.caster);
        const ShadowReach::Rects rects = reach.For(kGround);
        ASSERT_EQ(rects.count, c.rects);
        // The quick yes-or-no answer has to agree with the rectangles.
        EXPECT_EQ(reach.Reaches(c.caster, kGround), c.rects > 0);
        if (c.rects == 0) continue;
        // The shadow of every corner and of the middle of the caster, where it lands on the ground.
        for (int corner = 0; corner <= 8; ++corner) {
            // The three bits of the number pick max or min for x, y and z: corner 5 is max x, min
            // y, max z. Number 8 is the middle.
            const glm::vec3 p = corner == 8 ? c.caster.Center()
                                            : glm::vec3((corner & 1) ? c.caster.max.x : c.caster.min.x,
                                                        (corner & 2) ? c.caster.max.y : c.caster.min.y,
                                                        (corner & 4) ? c.caster.max.z : c.caster.min.z);
            const glm::vec3 ground = OnGround(p, light);
            // Shadow points that miss the receiver or the screen need no rectangle, so they are
            // left out of the check.
            if (!kGround.Contains(ground, 1e-3f)) continue;
            const glm::vec4 clip = vp * glm::vec4(ground, 1.0f);
            if (clip.z < -clip.w) continue; // before the near plane: not on the screen
            const glm::vec2 pixel = Pixel(vp, ground);
            if (pixel.x < 0 || pixel.y < 0 || pixel.x > kScreen.x || pixel.y > kScreen.y) continue;
            EXPECT_TRUE(Inside(rects, pixel)) << "corner " << corner << " at " << pixel.x << ", " << pixel.y;
        }
        // Holding the pixels is not enough, as a rectangle over the whole ground would do that
        // too; the result must stay below a quarter of the ground's own.
        EXPECT_LT(rects.Area(), reach.ScreenRect(kGround).width * reach.ScreenRect(kGround).height / 4);
    }
}

TEST(ShadowReachTest, ManyCastersShareAFewDisjointRectanglesThatHoldEachOnesOwn)
{
    const glm::vec3 light = glm::normalize(glm::vec3(0.2f, -1.0f, 0.3f));
    const glm::mat4 vp = ViewProjection();
    std::vector<Aabb> casters;
    for (int i = 0; i < 9; ++i) {
        // The nine casters step 0.5 to the right each and go round five rows from z = 2 to z = 18;
        // number 7 stands at x = 1.5, z = 10.
        const float x = -2.0f + 0.5f * static_cast<float>(i), z = 2.0f + 4.0f * static_cast<float>(i % 5);
        casters.push_back({{x, 0.0f, z}, {x + 0.3f, 1.0f, z + 0.3f}});
    }
    ShadowReach all;
    all.Begin(light, vp, kScreen, 0.1f);
    for (const Aabb& c : casters) all.AddCaster(c);
    const ShadowReach::Rects merged = all.For(kGround);
    ASSERT_GE(merged.count, 1);
    ASSERT_LE(merged.count, ShadowReach::kMaxRects);
    for (int i = 0; i < merged.count; ++i)
        for (int j = i + 1; j < merged.count; ++j) {
            const PixelRect &a = merged.rects[i], &b = merged.rects[j];
            const bool overlap =
                a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
            EXPECT_FALSE(overlap) << i << " and " << j;
        }
    for (const Aabb& c : casters) {
        ShadowReach one;
        one.Begin(light, vp, kScreen, 0.1f);
        one.AddCaster(c);
        const ShadowReach::Rects own = one.For(kGround);
        ASSERT_EQ(own.count, 1);
        const PixelRect& r = own.rects[0];
        // The two corners may fall in different merged rectangles, since either one counts as
        // holding them.
        EXPECT_TRUE(Inside(merged, {r.x, r.y}) && Inside(merged, {r.x + r.width, r.y + r.height}));
    }
}

TEST(ShadowReachTest, ABoxBehindTheEyeCoversNothingAndOneAroundItCoversTheScreen)
{
    ShadowReach reach;
    reach.Begin({0, -1, 0}, ViewProjection(), kScreen, 0.0f);
    // The eye is at z = -7.5 and the box ends at -20, so nothing of it can be projected.
    EXPECT_TRUE(reach.ScreenRect({{-5.0f, 0.0f, -30.0f}, {5.0f, 5.0f, -20.0f}}).Empty());
    // Some corners lie behind the eye and have no meaningful pixel, so the answer has to be the
    // whole screen and not a box around the projected corners.
    EXPECT_EQ(reach.ScreenRect({{-500.0f, -500.0f, -500.0f}, {500.0f, 500.0f, 500.0f}}),
              (PixelRect{0, 0, kScreen.x, kScreen.y}));
}

} // namespace
} // namespace Engine
