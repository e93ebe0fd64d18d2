/*
 * Turns an object that already carries a Ball into the complete football: physics body, visible
 * mesh, particle effects, ground shadow and the two markers. The helpers each make one part, and
 * Build collects the parts in a single References value that the Ball receives once at the end.
 * Effects hang under the ball object and travel with it, while the shadow and the markers are
 * separate scene objects. Weights, sizes and speeds come from FieldTuning; the looks of the
 * effects are set here.
 */
#include "content/field/BallBuilder.h"

#include <memory>

#include "content/field/FieldTuning.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureGenerator.h"
#include "engine/render/WorldText.h"
#include "game/parabola/Ball.h"
#include "game/parabola/BallContactShadow.h"
#include "game/parabola/BallTrail.h"
#include "game/parabola/TailFastForward.h"
#include "game/util/IgnoreParentRotation.h"

namespace Content {

namespace {

// The common base of the burst effects. With no looping, no start on awake and a rate of zero,
// particles come only from the bursts a caller adds, and only once something plays the system.
// World space leaves the particles where they were thrown while the ball moves on.
Engine::ParticleSettings OneShot()
{
    Engine::ParticleSettings s;
    s.looping = false;
    s.playOnAwake = false;
    s.rate = 0.0f;
    s.space = Engine::ParticleSpace::World;
    return s;
}

Engine::ParticleSettings GroundPuff(const std::shared_ptr<Engine::Texture>& disc)
{
    Engine::ParticleSettings s = OneShot();
    s.duration = 0.8f;
    // One puff is 14 particles, so the limit of 64 has room for four overlapping puffs (56) when
    // the ball bounces quickly.
    s.bursts = {{0.0f, 14}};
    s.lifetime = {0.45f, 0.9f};
    s.speed = {1.2f, 3.0f};
    s.size = {0.18f, 0.42f};
    s.colorA = {0.55f, 0.78f, 0.36f, 0.9f};
    s.colorB = {0.86f, 0.80f, 0.60f, 0.8f};
    s.gravity = 0.6f;
    s.drag = 1.5f;
    s.shape = Engine::ParticleShape::Hemisphere;
    s.radius = 0.25f;
    // This colour multiplies the one picked between colorA and colorB, so white with a falling
    // alpha fades a particle without changing its tint.
    s.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    s.sizeOverLifetime = {0.7f, 1.6f};
    s.maxParticles = 64;
    s.texture = disc;
    return s;
}

Engine::ParticleSettings Coins(const std::shared_ptr<Engine::Texture>& disc)
{
    Engine::ParticleSettings s = OneShot();
    s.duration = 2.0f;
    // Both bursts together make 65 coins, and the first 40 are still alive when the second comes
    // at 0.25 s, so the limit has to be at least 65; it is 96.
    s.bursts = {{0.0f, 40}, {0.25f, 25}};
    s.lifetime = {1.4f, 2.2f};
    s.speed = {4.0f, 8.0f};
    s.size = {0.22f, 0.34f};
    s.colorA = {1.0f, 0.82f, 0.15f, 1.0f};
    s.colorB = {1.0f, 0.95f, 0.55f, 1.0f};
    s.gravity = 0.9f;
    s.shape = Engine::ParticleShape::Cone;
    s.coneAngle = 35.0f;
    s.radius = 0.3f;
    s.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {0.8f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    s.maxParticles = 96;
    s.texture = disc;
    return s;
}

Engine::ParticleSettings Money()
{
    Engine::ParticleSettings s = OneShot();
    s.duration = 2.5f;
    s.bursts = {{0.0f, 24}, {0.4f, 16}};
    s.lifetime = {1.8f, 2.8f};
    s.speed = {3.0f, 6.0f};
    s.size = {0.13f, 0.22f};
    s.colorA = {0.35f, 0.85f, 0.35f, 1.0f};
    s.colorB = {0.85f, 1.0f, 0.75f, 1.0f};
    // Weaker gravity than the coins' 0.9, together with drag, lets the notes float down after the
    // coins have dropped.
    s.gravity = 0.35f;
    s.drag = 0.8f;
    s.shape = Engine::ParticleShape::Cone;
    s.coneAngle = 50.0f;
    s.radius = 0.4f;
    s.texture = Engine::TextureGenerator::Solid({1.0f, 1.0f, 1.0f, 1.0f}); // square notes
    s.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {0.75f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    s.maxParticles = 64;
    return s;
}

// A pale streak behind the ball: puffs left in the air where it passed, shrinking and fading.
Engine::ParticleSettings Trail(const std::shared_ptr<Engine::Texture>& disc, float ballRadius)
{
    // Does not start from OneShot, since a streak needs a steady flow: it loops and emits by rate
    // instead of by bursts. It still waits to be played.
    Engine::ParticleSettings s;
    s.looping = true;
    s.playOnAwake = false;
    s.duration = 1.0f;
    // At 120 a second and at most 0.4 s of life, about 48 puffs exist at once, within the limit of
    // 64. Raising the rate or the lifetime means raising maxParticles as well.
    s.rate = 120.0f;
    s.lifetime = {0.32f, 0.4f};
    s.speed = {0.0f, 0.1f};
    // A little wider than the ball's own diameter of 2 radii, so the streak shows around the ball
    // before it shrinks to a quarter.
    s.size = {ballRadius * 2.3f, ballRadius * 2.5f};
    s.colorA = {1.0f, 1.0f, 1.0f, 0.42f};
    s.colorB = {0.85f, 0.93f, 1.0f, 0.45f};
    s.shape = Engine::ParticleShape::Point;
    s.space = Engine::ParticleSpace::World;
    s.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    s.sizeOverLifetime = {1.0f, 0.25f};
    s.maxParticles = 64;
    s.texture = disc;
    return s;
}

// A soft dark disc on the grass under the ball (one quad).
void ContactShadow(Engine::Scene& scene, Engine::SceneObject& ballObject, const std::shared_ptr<Engine::Texture>& disc)
{
    // Created without a parent, so the ball's height and spin do not carry the shadow along;
    // BallContactShadow gets the ball and the material to work from instead.
    Engine::SceneObject& shadow = scene.CreateObject("BallContactShadow");
    auto material = Engine::Material::Textured(disc, glm::vec2(1.0f), {0.02f, 0.06f, 0.02f, 0.55f});
    material->shading = Engine::ShadingModel::Unlit;
    material->blend = Engine::BlendMode::Transparent;
    material->fog = false;
    // A static mesh is built on the first call and shared by later ones. The material is made per
    // call, because the component is handed it for this one shadow.
    static const auto quad = std::make_shared<const Engine::Mesh>(Engine::MeshBuilder::Plane(1.0f, 1.0f));
    shadow.AddComponent<Engine::MeshRenderer>(quad, material);
    shadow.AddComponent<Code::Game::Parabola::BallContactShadow>().Assign(&ballObject, material, {});
}

// Makes a particle system as a child of the ball, lowered by `drop`. As a child it would also turn
// with the ball, swinging a lowered emitter around it and tilting the cones, hence
// IgnoreParentRotation.
Engine::ParticleSystem& Effect(Engine::Scene& scene, Engine::SceneObject& ball, const char* name,
                               Engine::ParticleSettings settings, float drop)
{
    Engine::SceneObject& o = scene.CreateObject(name, &ball);
    o.GetTransform().SetLocalPosition({0.0f, -drop, 0.0f});
    o.AddComponent<Code::Game::Util::IgnoreParentRotation>();
    return o.AddComponent<Engine::ParticleSystem>(std::move(settings));
}

// A marker planted beside the ball: its text at about the ball's height over a short pin whose
// foot reaches the grass when the marker has dropped to y = 1.
Engine::WorldText& Marker(Engine::Scene& scene, Engine::SceneObject& marker, glm::vec4 textColor, float textSize,
                          std::shared_ptr<Engine::Material> postMaterial, Engine::TextAlign align)
{
    // Post and cap are the same for both markers, so their meshes are built once; only the
    // material differs.
    static const auto post = std::make_shared<const Engine::Mesh>(Engine::MeshBuilder::Cylinder(0.03f, 0.42f, 8));
    static const auto cap = std::make_shared<const Engine::Mesh>(Engine::MeshBuilder::UvSphere(0.07f, 12, 8));
    Engine::SceneObject& stick = scene.CreateObject("Post", &marker);
    // The post is 0.42 long and centred here, so it runs from -1.00 to -0.58, where the cap sits.
    // With the marker at y = 1 the foot is at 0, the cap at 0.42 and the text at 0.7. A new post
    // length needs all three offsets worked out again.
    stick.GetTransform().SetLocalPosition({0.0f, -0.79f, 0.0f});
    stick.AddComponent<Engine::MeshRenderer>(post, postMaterial);
    Engine::SceneObject& top = scene.CreateObject("Cap", &marker);
    top.GetTransform().SetLocalPosition({0.0f, -0.58f, 0.0f});
    top.AddComponent<Engine::MeshRenderer>(cap, postMaterial);

    Engine::SceneObject& label = scene.CreateObject("Text", &marker);
    label.GetTransform().SetLocalPosition({0.0f, -0.3f, 0.0f});
    auto& text = label.AddComponent<Engine::WorldText>("", textSize, textColor);
    text.SetOutlineColor({0.05f, 0.08f, 0.2f, 0.85f});
    text.SetAlign(align);
    return text;
}

} // namespace

// The ball object must already have its Ball component, and Build is meant to run once per ball,
// as it adds components and creates objects each time.
void BallBuilder::Build(Engine::Scene& scene, Engine::SceneObject& ballObject, const FieldTuning& t,
                        std::shared_ptr<Engine::Texture> skinTexture)
{
    auto& body = ballObject.AddComponent<Engine::RigidBody>();
    body.SetMass(t.ballMass);
    body.SetDrag(t.ballDrag);
    body.SetAngularDrag(t.ballAngularDrag);
    // The body starts kinematic, so physics does not move the ball until something releases it.
    body.SetKinematic(true);
    // A hard kick can carry the ball further in one physics step than a thin collider is deep;
    // continuous collision catches the hit in between.
    body.SetContinuousCollision(true);
    auto& sphere = ballObject.AddComponent<Engine::SphereCollider>(t.ballRadius);
    sphere.SetBounciness(t.ballBounciness);
    sphere.SetFriction(t.ballFriction);

    // The mesh is a child of its own, so it can be spun without turning the physics body or
    // whatever else hangs under the ball.
    Engine::SceneObject& mesh = scene.CreateObject("BallMesh", &ballObject);
    auto skin = Engine::Material::Textured(std::move(skinTexture));
    skin->specular = 0.35f;
    skin->rim = 0.3f;
    mesh.AddComponent<Engine::MeshRenderer>(
        std::make_shared<const Engine::Mesh>(Engine::MeshBuilder::UvSphere(t.ballRadius, 32, 20)), skin);

    // One soft disc texture serves the puff, the coins, the trail and the shadow.
    const auto disc = Engine::TextureGenerator::SoftDisc(64);
    Code::Game::Parabola::Ball::References refs;
    refs.rb = &body;
    refs.meshTransform = &mesh;
    // Lowered by one radius, the puff starts at the ball's underside, where it meets the grass.
    refs.groundParticles = &Effect(scene, ballObject, "GroundPuff", GroundPuff(disc), t.ballRadius);
    refs.coinsParticles = &Effect(scene, ballObject, "GoalCoins", Coins(disc), 0.0f);
    refs.moneyParticles = &Effect(scene, ballObject, "GoalMoney", Money(), 0.0f);

    auto& trail = Effect(scene, ballObject, "BallTrail", Trail(disc, t.ballRadius), 0.0f);
    ballObject.AddComponent<Code::Game::Parabola::BallTrail>().Assign(
        ballObject.GetComponent<Code::Game::Parabola::Ball>(), &trail, t.ballRadius * 2.0f);
    ContactShadow(scene, ballObject, disc);
    ballObject.AddComponent<Code::Game::Parabola::TailFastForward>().Assign(
        ballObject.GetComponent<Code::Game::Parabola::Ball>(), t.tail);

    auto white = Engine::Material::Colored({0.96f, 0.96f, 0.96f, 1.0f});
    auto gold = Engine::Material::Colored({1.0f, 0.78f, 0.18f, 1.0f});
    gold->specular = 0.5f;
    // The markers have no parent, so they stay planted in world space when the ball moves.
    Engine::SceneObject& distance = scene.CreateObject("DistanceMarker");
    refs.DistanceMarker = &distance;
    refs.DistanceMarkerText =
        &Marker(scene, distance, {1.0f, 1.0f, 1.0f, 1.0f}, t.markerTextSize, white, Engine::TextAlign::Center);
    Engine::SceneObject& reward = scene.CreateObject("CurrencyRewardMarker");
    refs.CurrencyRewardMarker = &reward;
    refs.CurrencyRewardMarkerText =
        &Marker(scene, reward, {1.0f, 0.86f, 0.25f, 1.0f}, t.markerTextSize, gold, Engine::TextAlign::Center);

    // Comes after all the references are filled in. Without a Ball on the object they are dropped
    // here and the parts built above have no owner to use them.
    auto* ball = ballObject.GetComponent<Code::Game::Parabola::Ball>();
    if (ball) {
        ball->Assign(refs);
        ball->rotationsPerMinute = t.rotationsPerMinute;
    }
    // Both markers wait at the rest height and switched off until they are needed.
    for (Engine::SceneObject* marker : {&distance, &reward}) {
        marker->GetTransform().SetPosition({0.0f, Code::Game::Parabola::Ball::kMarkerRestY, 0.0f});
        marker->SetActive(false);
    }
}

} // namespace Content
