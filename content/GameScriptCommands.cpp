/*
 * Turns live game state into single lines of JSON for scripts. Each dump function looks up what it
 * needs in the scene and returns the line, or fills in an error and returns nullopt. Printing
 * wraps such a function as a driver handler that prints the line or hands back the error. The two
 * registration overloads bind the same three commands, one through the application and one on a
 * driver, so a new command has to be added to both.
 */
#include "content/GameScriptCommands.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/InputRaycaster.h"
#include "engine/ui/PanelGroup.h"
#include "game/core/GameController.h"
#include "game/core/Platform.h"
#include "game/core/ProfileStore.h"
#include "game/ui/custom/CharacterMenuUIController.h"
#include "game/daily/DailyKick.h"
#include "game/ui/custom/FootballMenuUIController.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"
#include "game/ui/custom/PlayercardMenuUIController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"

namespace Content {

namespace {

using Json = nlohmann::ordered_json;
using Screen = Code::Game::Base::BaseUIController;

// The order here is the order of the output, since DumpScreens walks the list as it stands. An
// unset reference stays in as a null pointer, which the caller has to skip.
std::vector<const Screen*> ScreensInInitialisationOrder(const Code::Game::GameController& c)
{
    return {c.PlayercardMenuUIController.Get(), c.MainMenuUIController.Get(),      c.InGameUIController.Get(),
            c.FootballMenuUIController.Get(),   c.characterMenuUIController.Get(), c.GameOverUIController.Get(),
            c.SettingsMenuUIController.Get(),   c.BuyItemPopupUICOntroller.Get()};
}

Engine::ScriptDriver::Handler Printing(std::optional<std::string> (*dump)(Engine::Scene&, std::string&))
{
    // Nullopt changes its meaning here: from the dump it means failure, from the handler success.
    // The function pointer is captured by value, so the handler can outlive this call.
    return [dump](Engine::ScriptDriver& driver, const std::string&) -> std::optional<std::string> {
        std::string error;
        const auto line = dump(driver.GetScene(), error);
        if (!line) return error;
        driver.Print(*line);
        return std::nullopt;
    };
}

} // namespace

std::optional<std::string> DumpProfile(Engine::Scene& scene, std::string& error)
{
    Engine::PreferencesStore* store = Code::Game::Platform::Preferences(scene);
    if (!store) {
        error = "no preferences store";
        return std::nullopt;
    }
    // Having no stored profile is an answer and not a failure, so the error stays untouched.
    if (!store->HasKey(Code::Game::ProfileStore::kPlayerDataKey)) return "null";
    const std::string text = store->GetString(Code::Game::ProfileStore::kPlayerDataKey, "");
    // The last argument turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "the stored profile is not valid JSON";
        return std::nullopt;
    }
    // An indent of -1 keeps the document on one line, and the ordered Json type keeps the keys in
    // their stored order. The replace handler substitutes invalid UTF-8 where the default would
    // throw.
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> DumpScreens(Engine::Scene& scene, std::string& error)
{
    const auto* controller = scene.FindObjectOfType<Code::Game::GameController>(true);
    if (!controller) {
        error = "no game controller in the scene";
        return std::nullopt;
    }
    Json screens = Json::array();
    for (const Screen* screen : ScreensInInitialisationOrder(*controller)) {
        if (!screen) continue;
        const Engine::UI::PanelGroup* group = screen->GetPanelGroup();
        const Engine::UI::InputRaycaster* raycaster = screen->GetInputRaycaster();
        Json entry;
        entry["name"] = screen->Object().Name();
        entry["type"] = std::string(screen->TypeName());
        entry["IsOpen"] = screen->IsOpen();
        // A screen without a panel group reports alpha 0 and not interactable, and one without a
        // raycaster reports false, so each entry has the same keys.
        entry["alpha"] = group ? group->Alpha() : 0.0f;
        entry["interactable"] = group && group->Interactable();
        entry["raycaster"] = raycaster && raycaster->Enabled();
        screens.push_back(std::move(entry));
    }
    Json line;
    line["screens"] = std::move(screens);
    return line.dump();
}

std::optional<std::string> DumpDaily(Engine::Scene& scene, std::string& error)
{
    auto* daily = scene.FindObjectOfType<Code::Game::Daily::DailyKick>(true);
    if (!daily) {
        error = "no kick of the day in the scene";
        return std::nullopt;
    }
    return daily->DumpLine();
}

void RegisterGameScriptCommands(Engine::Application& app)
{
    app.AddScriptCommand("dump profile", Printing(&DumpProfile));
    app.AddScriptCommand("dump screens", Printing(&DumpScreens));
    app.AddScriptCommand("dump daily", Printing(&DumpDaily));
}

void RegisterGameScriptCommands(Engine::ScriptDriver& driver)
{
    driver.RegisterCommand("dump profile", Printing(&DumpProfile));
    driver.RegisterCommand("dump screens", Printing(&DumpScreens));
    driver.RegisterCommand("dump daily", Printing(&DumpDaily));
}

} // namespace Content
