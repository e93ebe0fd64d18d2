#pragma once
// The item catalogue as data assets: content/data/catalogue/{backgrounds,countries,footballs,
// faces,clothing}.json, arrays of records with their fields under their own names and a "look"
// (or, for countries, a "flag") from which the pictures, the ball's texture and material are
// painted. Load fills GameController's five lists in file order.
//
// A record that cannot be used is logged and left out: not an object, no ID / Name, a duplicate
// ID / Name, a kit or ball slot outside 0..15 or taken by an earlier record, an unknown country
// code. Missing fields keep the record's defaults; values of the wrong type are logged and keep
// them too. The painted pictures are kept for the rest of the process, so a second scene (a test,
// a restart) reuses them.
#include <filesystem>
#include <memory>

namespace Engine {
class Mesh;
}

namespace Code::Game {
class GameController;
}

namespace Content {

class Catalogue {
public:
    static constexpr const char* kFolder = "data/catalogue";

    // `ballMesh` is the mesh every ball skin gives the ball model (the ball's own shape and size).
    static void Load(const std::filesystem::path& contentFolder, Code::Game::GameController& controller,
                     std::shared_ptr<const Engine::Mesh> ballMesh);
};

} // namespace Content
