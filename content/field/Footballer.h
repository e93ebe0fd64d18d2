#pragma once
// The footballer, a low-poly character turned from profiles: one direct child per body variant
// (layer "Body", named after the Face's ID: head with the portrait's face, hair, neck, arms and
// legs) and per clothing kit (layer "Clothing", named after the Clothing's ID: shirt, sleeves,
// shorts, socks and boots). Each variant is drawn with one painted texture (BodyPainter's skin,
// KitPainter's cloth from the shop design), its parts merged into one mesh per bone. Every variant
// carries its own copy of the skeleton and the animator moves all copies together. The back
// number and back name ("BackNumber", "BackName", WorldText) ride on the chest of the kit that
// is worn. Looks come from the catalogue files "data/catalogue/faces.json" and "clothing.json"
// (their "look" objects); the animation from "data/kick/footballer-animation.json" (the "Kick"
// trigger and the "FaceZoom" boolean). Until the profile's choice is shown, the first body and
// the first kit are worn.
// The meshes and painted textures (the art) are made on worker threads, and the models built from
// one art share them. Only the first body's and the first kit's pictures are painted with the
// rest of the art; every other variant's is painted on the main thread when something first draws
// it (a headless run never does): StartMaking begins the art early (while the window opens), TakeArt hands it
// over to one scene (waiting for it if need be); a later scene gets art of its own.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Code::Game::Character {
class CharacterAnimator;
}

namespace Content {

class Footballer {
public:
    struct BodyLook {
        std::string id;
        glm::vec4 skin{0.93f, 0.76f, 0.62f, 1.0f};
        glm::vec4 hair{0.30f, 0.20f, 0.12f, 1.0f};
        std::string hairStyle = "short";
    };
    struct KitLook {
        std::string id;
        glm::vec4 shirt{1.0f, 0.45f, 0.05f, 1.0f};
        glm::vec4 sleeves{1.0f, 0.45f, 0.05f, 1.0f};
        glm::vec4 shorts{1.0f, 1.0f, 1.0f, 1.0f};
        glm::vec4 socks{1.0f, 0.45f, 0.05f, 1.0f};
        std::string pattern = "plain";
        std::optional<glm::vec4> accent; // the pattern's and trims' colour, as on the shop picture
    };

    static std::vector<BodyLook> LoadBodies(const std::filesystem::path& contentFolder);
    static std::vector<KitLook> LoadKits(const std::filesystem::path& contentFolder);

    // Every variant's meshes and painted texture.
    struct Art;
    // Starts making the art of `contentFolder` on worker threads, unless it is already under way.
    static void StartMaking(const std::filesystem::path& contentFolder);
    // The art StartMaking began (waiting for it), else art made now; either way the caller's own.
    static std::shared_ptr<const Art> TakeArt(const std::filesystem::path& contentFolder);

    // The model at `position` facing +z, with its animator; the first makes art of its own.
    static Engine::SceneObject& Build(Engine::Scene& scene, const std::string& name, glm::vec3 position,
                                      const std::filesystem::path& contentFolder);
    static Engine::SceneObject& Build(Engine::Scene& scene, const std::string& name, glm::vec3 position,
                                      const std::filesystem::path& contentFolder, const Art& art);
    static Code::Game::Character::CharacterAnimator* AnimatorOf(Engine::SceneObject& model);
};

} // namespace Content
