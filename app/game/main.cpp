// The game's executable.
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "content/GameScene.h"
#include "engine/core/Scene.h"

int main(int argc, char** argv)
{
    Engine::CommandLine commandLine;
    commandLine.AddSettingFlag("title-id", "title_id", "backend title id (default: the built-in local service)");
    commandLine.AddSettingFlag("backend-url", "backend_base_url", "backend base address");
    commandLine.AddSettingFlag("ads-game-id", "ads_game_id", "advertising game id");
    commandLine.AddSettingFlag("leaderboard-id", "leaderboard_id", "leaderboard of the best distance");
    commandLine.AddSettingFlag("platform", "platform", "desktop, android, ios or editor login form");

    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = commandLine.Parse(args, error);
    if (!options) {
        std::cerr << "kickgame: " << error << "\n" << commandLine.Usage("kickgame");
        return 2;
    }
    Engine::Application app(*options);
    return app.Run([](Engine::Scene& scene, Engine::Application& application) { Content::BuildGameScene(scene, application); });
}
