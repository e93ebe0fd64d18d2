/*
 * Builds a demonstration scene entirely in code: a football pitch with a goal, props, floating
 * texts, a camera and a UI panel. BuildShowcase makes sure the scene has a UI system, then runs
 * the builders one after another inside the scene's Load. They create their objects mostly through
 * Place for meshes and UiRect with Label for the UI, and share a mesh or material between objects
 * through shared pointers. Once the scene runs, one small component turns the ball and another
 * holds on to the panel's texture.
 */
#include "engine/render/Showcase.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureGenerator.h"
#include "engine/render/UiTextures.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// Spins its object about its local x axis (the ball rolling towards the goal).
class ShowcaseSpin final : public Component {
public:
    void OnUpdate() override
    {
        // Scaled by the time step, so the speed of the turn does not depend on the frame rate. The
        // angle is accumulated here and set whole, not read back from the transform.
        angle_ += 120.0f * GetScene().Time().Delta();
        GetTransform().SetLocalEulerAngles({angle_, 0.0f, 0.0f});
    }
    std::string_view TypeName() const override { return "ShowcaseSpin"; }

private:
    float angle_ = 0.0f;
};

// Keeps the showcase's UI textures alive as long as the panel shows them.
class ShowcaseAssets final : public Component {
public:
    std::vector<std::shared_ptr<Texture>> textures;
    std::string_view TypeName() const override { return "ShowcaseAssets"; }
};

// The position is local, so with a parent it is measured from that parent. The renderer is
// returned so that callers can go on to mark it static, turn it or scale it.
MeshRenderer& Place(Scene& scene, const std::string& name, std::shared_ptr<const Mesh> mesh,
                    std::shared_ptr<Material> material, glm::vec3 position, SceneObject* parent = nullptr)
{
    SceneObject& o = scene.CreateObject(name, parent);
    o.GetTransform().SetLocalPosition(position);
    return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

void BuildSkyAndLight(Scene& scene)
{
    Environment& env = scene.CreateObject("Environment").AddComponent<Environment>();
    env.settings.skyTop = {0.22f, 0.48f, 0.86f};
    env.settings.skyHorizon = {0.80f, 0.89f, 0.96f};
    env.settings.skyBottom = {0.62f, 0.72f, 0.58f};
    // Fog shares the horizon's colour, so distant ground fades into the sky instead of ending at a
    // visible edge. It is a copy, so it has to follow the line that sets skyHorizon.
    env.settings.fogColor = env.settings.skyHorizon;
    env.settings.fogStart = 60.0f;
    env.settings.fogEnd = 260.0f;

    SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({48.0f, -35.0f, 0.0f});
    sun.AddComponent<Light>();
}

void BuildPitch(Scene& scene)
{
    auto grass =
        Material::Textured(TextureGenerator::PitchLines(256, {0.40f, 0.72f, 0.30f, 1}, {0.30f, 0.58f, 0.22f, 1},
                                                        {0.95f, 0.97f, 0.95f, 1}, 8, 0.012f),
                           {1.0f, 8.0f});
    grass->name = "Pitch";
    Place(scene, "Ground", std::make_shared<Mesh>(MeshBuilder::Plane(60.0f, 480.0f, 1, 1)), grass, {0, 0, 200})
        .SetStatic(true);
    auto rough = Material::Textured(TextureGenerator::GrassNoise(128, {0.42f, 0.62f, 0.30f, 1}, 0.8f), {40.0f, 40.0f});
    // Lies 0.02 below the pitch; at the same height the two surfaces would flicker against each
    // other in the depth test where they overlap.
    Place(scene, "Outfield", std::make_shared<Mesh>(MeshBuilder::Plane(1200.0f, 1200.0f, 1, 1)), rough,
          {0, -0.02f, 200})
        .SetStatic(true);

    // A dune across the pitch: a smooth bump.
    auto dune = MeshBuilder::HeightStrip(30.0f, 12.0f, 24, 16, [](float x, float z) {
        // Each cosine is 1 in the middle and 0 at the strip's edge (x = ±15, z = ±6). Squaring
        // them makes the slope vanish there too, so the dune meets the ground without a crease.
        // Halfway out, at x = 7.5 and z = 0, the height is 1.4 × 0.5 = 0.7.
        const float across = std::cos(x / 15.0f * 1.5707964f);
        const float along = std::cos(z / 6.0f * 1.5707964f);
        return 1.4f * across * across * along * along;
    });
    auto sand = Material::Colored({0.88f, 0.78f, 0.54f, 1});
    Place(scene, "Dune", std::make_shared<Mesh>(std::move(dune)), sand, {0, 0, 40}).SetStatic(true);
}

void BuildGoal(Scene& scene)
{
    SceneObject& goal = scene.CreateObject("Goal");
    goal.GetTransform().SetLocalPosition({0, 0, 62});
    // The half turn also swaps the sides: LeftPost at local x = -3.6 ends up at +3.6 in the world.
    goal.GetTransform().SetLocalEulerAngles({0, 180, 0}); // its mouth faces the ball
    auto white = Material::Colored({0.96f, 0.96f, 0.96f, 1});
    white->specular = 0.3f;
    auto post = std::make_shared<Mesh>(MeshBuilder::Cylinder(0.12f, 2.6f, 12));
    Place(scene, "LeftPost", post, white, {-3.6f, 1.3f, 0}, &goal);
    Place(scene, "RightPost", post, white, {3.6f, 1.3f, 0}, &goal);
    MeshRenderer& bar = Place(scene, "Crossbar", post, white, {0, 2.6f, 0}, &goal);
    bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // The bar reuses the 2.6 long post mesh, stretched along its own y axis, which the turn above
    // has laid flat. 7.44 is 2 × (3.6 + 0.12), the distance between the outer sides of the posts,
    // so changing their spacing or radius means changing it as well.
    bar.GetTransform().SetLocalScale({1.0f, 7.44f / 2.6f, 1.0f});
    auto net = Material::Colored({1, 1, 1, 0.75f});
    // The net is thin and seen from both sides, so its back faces have to be drawn too.
    net->doubleSided = true;
    MeshRenderer& netRenderer =
        Place(scene, "Net", std::make_shared<Mesh>(MeshBuilder::GoalNet(7.2f, 2.6f, 2.0f, 0.3f, 0.015f)), net,
              {0, 0, 0}, &goal);
    netRenderer.SetCastShadows(true);

    ParticleSettings confetti;
    confetti.duration = 2.0f;
    // With no steady rate, the particles come from the burst of 60 at time 0 alone.
    confetti.rate = 0.0f;
    confetti.bursts = {{0.0f, 60}};
    confetti.lifetime = {1.4f, 2.0f};
    confetti.speed = {4.0f, 7.0f};
    confetti.size = {0.12f, 0.22f};
    confetti.gravity = 0.6f;
    confetti.drag = 0.6f;
    confetti.coneAngle = 35.0f;
    confetti.colorA = {1.0f, 0.85f, 0.2f, 1};
    confetti.colorB = {0.2f, 0.9f, 1.0f, 1};
    // Alpha holds until 70% of a particle's life and then falls to 0, so one that lives 2 seconds
    // starts to fade at 1.4.
    confetti.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    confetti.sizeOverLifetime = {1.0f, 0.6f};
    SceneObject& burst = scene.CreateObject("GoalConfetti", &goal);
    burst.GetTransform().SetLocalPosition({0, 3.0f, 0});
    burst.AddComponent<ParticleSystem>(confetti);
}

void BuildProps(Scene& scene)
{
    auto ballSkin = Material::Textured(TextureGenerator::Checker(64, 8, {1, 1, 1, 1}, {0.1f, 0.1f, 0.12f, 1}));
    ballSkin->specular = 0.4f;
    // The height equals the radius of 0.5, so the ball rests on the ground. It is not marked
    // static, because ShowcaseSpin keeps turning it.
    MeshRenderer& ball =
        Place(scene, "Ball", std::make_shared<Mesh>(MeshBuilder::UvSphere(0.5f, 24, 16)), ballSkin, {0.6f, 0.5f, 6});
    ball.Object().AddComponent<ShowcaseSpin>();

    auto kit = Material::Colored({0.85f, 0.15f, 0.18f, 1});
    auto skin = Material::Colored({0.95f, 0.76f, 0.62f, 1});
    // Body and head are children with local positions, so moving this object moves the whole
    // figure.
    SceneObject& player = scene.CreateObject("Footballer");
    player.GetTransform().SetLocalPosition({-1.2f, 0, 4.5f});
    Place(scene, "Body", std::make_shared<Mesh>(MeshBuilder::Capsule(0.35f, 1.5f, 16, 6)), kit, {0, 1.05f, 0}, &player);
    Place(scene, "Head", std::make_shared<Mesh>(MeshBuilder::IcoSphere(0.24f, 2)), skin, {0, 2.05f, 0}, &player);

    auto orange = Material::Colored({1.0f, 0.5f, 0.1f, 1});
    auto cone = std::make_shared<Mesh>(MeshBuilder::Cone(0.25f, 0.6f, 16));
    // Cones alternate between left and right, 6 units apart: the first stands at x = -4, z = 12
    // and the last at x = 4, z = 42. They share one mesh and one material.
    for (int i = 0; i < 6; ++i)
        Place(scene, "Cone", cone, orange, {(i % 2 == 0 ? -4.0f : 4.0f), 0.3f, 12.0f + 6.0f * static_cast<float>(i)})
            .SetStatic(true);

    auto crate =
        Material::Textured(TextureGenerator::Stripes(64, 6, {0.72f, 0.52f, 0.30f, 1}, {0.62f, 0.43f, 0.24f, 1}));
    Place(scene, "Crate", std::make_shared<Mesh>(MeshBuilder::Box({1.2f, 1.2f, 1.2f})), crate, {5.5f, 0.6f, 20})
        .SetStatic(true);
    auto gold = Material::Colored({1.0f, 0.8f, 0.2f, 1});
    gold->emission = {0.15f, 0.1f, 0.0f};
    MeshRenderer& ring =
        Place(scene, "Ring", std::make_shared<Mesh>(MeshBuilder::Torus(0.8f, 0.16f, 32, 12)), gold, {-5.0f, 1.6f, 24});
    ring.GetTransform().SetLocalEulerAngles({90, 0, 0});
}

void BuildMarkers(Scene& scene)
{
    SceneObject& distance = scene.CreateObject("DistanceMarker");
    // The two markers stand one unit to either side of the ball's x of 0.6, at its depth of z = 6;
    // move them along with the ball.
    distance.GetTransform().SetLocalPosition({1.6f, 1.6f, 6});
    distance.AddComponent<WorldText>("612", 0.55f, glm::vec4(1, 1, 1, 1));
    SceneObject& reward = scene.CreateObject("CurrencyRewardMarker");
    reward.GetTransform().SetLocalPosition({-0.4f, 1.6f, 6});
    reward.AddComponent<WorldText>("+3000", 0.55f, glm::vec4(1.0f, 0.85f, 0.2f, 1));
}

void BuildCamera(Scene& scene)
{
    SceneObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetLocalPosition({0, 4.2f, -4.5f});
    // Tilted 14 degrees down from a height of 4.2, the middle of the view meets level ground about
    // 4.2 / tan 14° = 16.8 units ahead, near z = 12.
    camera.GetTransform().SetLocalEulerAngles({14.0f, 0.0f, 0.0f});
    Camera& c = camera.AddComponent<Camera>();
    c.SetFieldOfView(60.0f);
    // The far plane lies well beyond the fog's end at 260, so geometry is fully fogged before it
    // is cut off.
    c.SetClipPlanes(0.3f, 600.0f);
}

// The pivot is fixed at the centre, so position runs from the anchor point on the parent to the
// middle of the new rectangle.
SceneObject& UiRect(Scene& scene, const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 position)
{
    SceneObject& o = scene.CreateObject(name, &parent);
    UI::RectTransform::Of(o).Place(anchor, {0.5f, 0.5f}, size, position);
    return o;
}

// The text goes on the object passed in, whose rectangle therefore bounds and centres it. The
// label is returned for further styling or for wiring into an input field.
UI::TextLabel& Label(SceneObject& o, const std::string& text, float size, glm::vec4 color)
{
    UI::TextLabel& label = o.AddComponent<UI::TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(UI::Alignment::MiddleCenter);
    return label;
}

// A panel at the bottom of the screen: a title, a button that counts its clicks in the log, an
// icon, a procedural texture and a name field.
void BuildPanel(Scene& scene, const std::shared_ptr<Texture>& picture)
{
    SceneObject& canvas = scene.CreateObject("ShowcaseCanvas");
    canvas.AddComponent<UI::Canvas>();
    // Sizes and offsets below are in units of this reference: the panel's width of 1000 leaves
    // (1080 - 1000) / 2 = 40 on each side.
    canvas.AddComponent<UI::CanvasScaler>().SetReferenceResolution({1080, 1920});
    canvas.AddComponent<UI::InputRaycaster>();

    SceneObject& panel = scene.CreateObject("ShowcasePanel", &canvas);
    // Anchor and pivot are both the bottom centre, so the offset of 40 is the gap under the
    // panel's lower edge.
    UI::RectTransform::Of(panel).Place({0.5f, 0.0f}, {0.5f, 0.0f}, {1000, 460}, {0, 40});
    panel.AddComponent<UI::Image>().SetSprite(UI::Sprite::Rounded(36.0f, {0.08f, 0.12f, 0.22f, 0.82f}));

    Label(UiRect(scene, "ShowcaseTitle", panel, {0.5f, 1.0f}, {900, 80}, {0, -60}), "ENGINE SHOWCASE", 52.0f,
          {1, 1, 1, 1})
        .SetBold(true);

    SceneObject& button = UiRect(scene, "ShowcaseButton", panel, {0.5f, 0.5f}, {420, 130}, {-240, 10});
    UI::Image& face = button.AddComponent<UI::Image>();
    face.SetSprite(UI::Sprite::Rounded(30.0f, {0.98f, 0.62f, 0.12f, 1}));
    UI::Button& clicker = button.AddComponent<UI::Button>();
    clicker.SetTargetGraphic(&face);
    // The count must outlive this function, so the listener owns it through a shared pointer, and
    // copies of the listener would still share one count. It is raised before it is logged, so the
    // first click reports 1.
    auto clicks = std::make_shared<int>(0);
    clicker.OnClick().AddListener([clicks] { Log::Info("Showcase button clicked " + std::to_string(++*clicks)); });
    Label(UiRect(scene, "ShowcaseButtonLabel", button, {0.5f, 0.5f}, {400, 120}, {0, 0}), "KICK!", 56.0f, {1, 1, 1, 1})
        .SetBold(true);

    // The middle row is laid out by hand around the panel's centre: the button spans x from -450
    // to -30, the icon 25 to 155 and the picture 195 to 325. Widening one means shifting its
    // neighbours.
    UiRect(scene, "ShowcaseIcon", panel, {0.5f, 0.5f}, {130, 130}, {90, 10})
        .AddComponent<UI::Image>()
        .SetSprite(UI::Sprite::Icon(UI::SpriteShape::Trophy, {1.0f, 0.8f, 0.2f, 1}));
    UI::RawImage& raw =
        UiRect(scene, "ShowcasePicture", panel, {0.5f, 0.5f}, {130, 130}, {260, 10}).AddComponent<UI::RawImage>();
    raw.SetTexture(ToUiTexture(*picture)); // 0 (nothing drawn) in headless runs
    // ToUiTexture is given a plain reference, so this copy of the pointer keeps the texture alive
    // once BuildShowcase's own one is gone.
    panel.AddComponent<ShowcaseAssets>().textures.push_back(picture);

    SceneObject& field = UiRect(scene, "ShowcaseNameField", panel, {0.5f, 0.0f}, {820, 100}, {0, 90});
    field.AddComponent<UI::Image>().SetSprite(UI::Sprite::Rounded(20.0f, {1, 1, 1, 0.92f}));
    UI::InputField& input = field.AddComponent<UI::InputField>();
    input.SetCharacterLimit(16);
    input.SetContentType(UI::ContentType::Name);
    input.SetTextComponent(
        &Label(UiRect(scene, "Text", field, {0.5f, 0.5f}, {780, 90}, {0, 0}), "", 44.0f, {0.1f, 0.1f, 0.15f, 1}));
    // Uses the same rectangle, font size and alignment as the text component, so the hint sits
    // where the typed name will appear.
    input.SetPlaceholder(&Label(UiRect(scene, "Placeholder", field, {0.5f, 0.5f}, {780, 90}, {0, 0}), "Type a name",
                                44.0f, {0.45f, 0.45f, 0.5f, 1}));
}

} // namespace

void BuildShowcase(Scene& scene)
{
    // An existing UI system is kept, so a scene that already has one does not get a second.
    if (!UI::UiSystem::Find(scene)) scene.AddSystem<UI::UiSystem>(scene);
    const auto picture = TextureGenerator::Checker(64, 4, {0.95f, 0.3f, 0.3f, 1}, {1, 1, 1, 1});
    // The lambda takes picture by reference, so it has to run before this function returns; a
    // deferred load would need its own copy of the pointer.
    scene.Load([&](Scene& s) {
        BuildSkyAndLight(s);
        BuildPitch(s);
        BuildGoal(s);
        BuildProps(s);
        BuildMarkers(s);
        BuildCamera(s);
        BuildPanel(s, picture);
    });
}

} // namespace Engine
