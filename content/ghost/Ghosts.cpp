/*
 * Builds the scene objects that record a kick and replay a kick as a pale second ball. Build puts
 * a KickRecorder on the real ball, a GhostKeeper on its own object, and a GhostBall on a holder
 * whose child carries the sphere and trail. The one recorder is then passed to the ghost, the
 * details panel and the day card, so it has to be added first. FieldFingerprint reduces the
 * path-shaping parts of two data files to one number, which the keeper stores.
 */
#include "content/ghost/Ghosts.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/field/DataReader.h"
#include "content/daily/DayCard.h"
#include "content/ghost/DetailsPanel.h"
#include "content/field/FieldTuning.h"
#include "content/SceneLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureGenerator.h"
#include "game/ghost/FieldFingerprint.h"
#include "game/ghost/GhostBall.h"
#include "game/ghost/GhostKeeper.h"
#include "game/ghost/KickRecorder.h"
#include "game/core/GameController.h"
#include "game/daily/DailyKick.h"
#include "game/parabola/Ball.h"
#include "game/ui/GameOverUIController.h"

namespace Content {

namespace {

namespace Ghost = Code::Game::Ghost;

constexpr glm::vec4 kGhostColor{0.72f, 0.88f, 1.0f, 0.38f};

// The parts of a data file under `keys` ("a/b" for a nested key), in that order.
nlohmann::json Pick(const nlohmann::json& doc, std::initializer_list<const char*> keys)
{
    // The pointer path becomes a flat key: "segment/length" stays one key here, not an object
    // inside an object. The default nlohmann object sorts its keys, so reordering the list does
    // not change the dumped text.
    nlohmann::json picked = nlohmann::json::object();
    for (const char* key : keys) {
        const nlohmann::json::json_pointer pointer("/" + std::string(key));
        // Looking before reading matters, since at() throws on a missing path. A missing part is
        // stored as null, so it still has its place in the fingerprint.
        picked[key] = doc.contains(pointer) ? doc.at(pointer) : nlohmann::json();
    }
    return picked;
}

Engine::ParticleSettings FaintTrail(float radius)
{
    Engine::ParticleSettings s;
    s.looping = true;
    s.playOnAwake = false;
    s.duration = 1.0f;
    s.rate = 60.0f;
    s.lifetime = {0.5f, 0.6f};
    s.speed = {0.0f, 0.05f};
    s.size = {radius * 1.6f, radius * 1.8f};
    s.colorA = {kGhostColor.r, kGhostColor.g, kGhostColor.b, 0.22f};
    s.colorB = {1.0f, 1.0f, 1.0f, 0.18f};
    s.shape = Engine::ParticleShape::Point;
    // World space leaves each particle where it was born, which is what draws a line behind a
    // moving ball.
    s.space = Engine::ParticleSpace::World;
    s.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    s.sizeOverLifetime = {1.0f, 0.3f};
    // At 60 particles a second living at most 0.6 s, about 36 are alive at once, so 48 leaves
    // headroom. Raise it along with the rate or lifetime.
    s.maxParticles = 48;
    s.texture = Engine::TextureGenerator::SoftDisc(32);
    return s;
}

} // namespace

std::uint64_t Ghosts::FieldFingerprint(const std::filesystem::path& contentFolder)
{
    const nlohmann::json field = DataReader::LoadFile((contentFolder / FieldTuning::kFileName).string(), false);
    const nlohmann::json layout = DataReader::LoadFile((contentFolder / SceneLayout::kFileName).string(), false);
    // Only these parts count: editing any other key leaves the fingerprint as it was. A new
    // setting that bends the ball's path has to be added here.
    const nlohmann::json shaping = {{"field", Pick(field, {"segment/length", "segment/dunes", "segment/goals", "goal",
                                                           "ball", "surfaces", "steering", "arc"})},
                                    {"scene", Pick(layout, {"ball", "parabola", "world"})}};
    return Ghost::FieldFingerprint::Of(shaping.dump());
}

void Ghosts::Build(Engine::Scene& scene, const std::filesystem::path& contentFolder)
{
    auto* ball = scene.FindObjectOfType<Code::Game::Parabola::Ball>(true);
    if (!ball) {
        Engine::Log::Error("Ghosts: the scene has no ball; no kick is recorded");
        return;
    }
    const FieldTuning tuning = FieldTuning::Load(contentFolder);
    auto& keeper = scene.CreateObject("GhostKeeper").AddComponent<Ghost::GhostKeeper>();
    keeper.fieldFingerprint = FieldFingerprint(contentFolder);
    auto& recorder = ball->Object().AddComponent<Ghost::KickRecorder>();
    recorder.Assign(ball, ball->rb);

    Engine::SceneObject& holder = scene.CreateObject("Ghost");
    Engine::SceneObject& visual = scene.CreateObject("GhostBall", &holder);
    auto skin = Engine::Material::Colored(kGhostColor, Engine::ShadingModel::Soft);
    skin->blend = Engine::BlendMode::Transparent;
    skin->emission = {0.12f, 0.16f, 0.22f};
    skin->rim = 0.5f;
    visual.AddComponent<Engine::MeshRenderer>(
        std::make_shared<const Engine::Mesh>(Engine::MeshBuilder::UvSphere(tuning.ballRadius, 24, 16)), skin);
    auto& trail = visual.AddComponent<Engine::ParticleSystem>(FaintTrail(tuning.ballRadius));
    holder.AddComponent<Ghost::GhostBall>().Assign(&recorder, &visual, &trail);

    // The two game-over additions need a controller with a game-over screen; without one they are
    // skipped and the ghost still works. The race button below depends only on DailyKick.
    if (auto* controller = scene.FindObjectOfType<Code::Game::GameController>(true))
        if (auto* gameOver = controller->GameOverUIController.Get()) {
            DetailsPanel::Build(scene, *gameOver, recorder);
            DayCard::Build(scene, *gameOver, recorder);
        }
    if (auto* daily = scene.FindObjectOfType<Code::Game::Daily::DailyKick>(true))
        DayCard::BuildRaceButton(scene, daily->Object());
}

} // namespace Content
