#pragma once
// The whole game scene, headless, the way the shell builds it: the platform services on a data
// folder, physics, tweens, the null renderer, the UI, null audio (which records every play and
// stop) and the game's scene from the content folder. The data folder is a fresh one of its own
// unless one is given; a restart starts again on the same folder (what was saved is loaded).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/DataFolder.h"
#include "tests/support/GameHarness.h"

namespace Code::Game {
class GameController;
class PlayerData;
} // namespace Code::Game

namespace Code::Game::Base {
class BaseUIController;
}

namespace Engine {
class PlatformServices;
}

namespace TestSupport {

class WholeGame : public GameHarness {
public:
    WholeGame();
    explicit WholeGame(const std::filesystem::path& dataFolder);
    ~WholeGame();
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;

    // Quits the scene there is and starts the game afresh on the data folder.
    void Start(int width = 540, int height = 960, std::uint64_t seed = 1);

    const std::filesystem::path& DataFolderPath() const { return data_; }
    // Writes a preferences value before the game starts.
    void Store(const std::string& key, const std::string& value);

    Code::Game::GameController& Controller() const;
    Code::Game::PlayerData& Profile() const;
    Engine::PlatformServices& Platform() const;
    // The "_playerData" document in the preferences store ("" when none).
    std::string StoredProfile() const;

private:
    std::optional<TestSupport::DataFolder> own_;
    std::filesystem::path data_;
};

// Whether the screen is open and takes clicks.
bool Shown(const Code::Game::Base::BaseUIController& screen);

} // namespace TestSupport
