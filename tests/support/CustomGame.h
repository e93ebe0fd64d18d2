#pragma once
// The whole game scene, headless, on its own data folder, the way the shell builds it (see
// WholeGame), for the customisation tests: driven like a player, by clicks on widgets by name
// and typing into the focused field, in frames of 1/60 s. Helpers open the customisation menus
// and bring an item of a carousel into view.
#include <functional>
#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/base/BaseUIController.h"
#include "game/core/GameController.h"
#include "game/core/ProfileStore.h"
#include "tests/support/DataFolder.h"
#include "tests/support/Ref.h"
#include "tests/support/WholeGame.h"

namespace CustomTests {

using TestSupport::DataFolder;
using TestSupport::Ref;
using TestSupport::Shown;

class CustomGame : public TestSupport::WholeGame {
public:
    // Starts at once unless told not to (to store a profile first).
    explicit CustomGame(bool start = true)
    {
        if (start) Start();
    }

    // Starts the game and lets its first two frames run.
    void Start()
    {
        WholeGame::Start(540, 960, 1);
        Tick(2);
    }
    // Quits and starts again on the same data folder.
    void Restart() { Start(); }

    bool Until(const std::function<bool()>& done, double maxSeconds = 10.0)
    {
        return WholeGame::Until(done, maxSeconds);
    }

    glm::vec2 Anchored(const std::string& name)
    {
        return Engine::UI::RectTransform::Of(Object(name)).AnchoredPosition();
    }

    // Scrolls the carousel that holds the named item so that the item is in view.
    void ScrollTo(const std::string& item)
    {
        Ui().UpdateLayout();
        Engine::SceneObject& object = Object(item);
        Engine::SceneObject* view = object.Parent() ? object.Parent()->Parent() : nullptr;
        auto* scroll = view ? view->GetComponent<Engine::UI::ScrollView>() : nullptr;
        if (!scroll) throw std::logic_error(item + " is not in a carousel");
        const float x = Engine::UI::RectTransform::Of(object).AnchoredPosition().x;
        scroll->SetContentPosition({-(x - 140.0f), 0.0f});
        Ui().UpdateLayout();
    }

    // The menus, opened from the main menu the way the player does, waiting until the carousel
    // (when there is one) has risen.
    void OpenCharacterMenu()
    {
        Click("CharacterButton");
        Seconds(2.4);
    }
    void OpenFootballMenu()
    {
        Click("FootballButton");
        Seconds(2.4);
    }
    void OpenPlayercardMenu()
    {
        Click("PlayercardButton");
        Seconds(0.6);
    }
};

} // namespace CustomTests
