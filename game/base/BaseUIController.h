#pragma once
// Base of every screen. A screen is shown and hidden only through its panel group (0.5 s alpha
// fade, interactable flag) and its input raycaster; its scene object stays active, so its
// routines always run. There is no screen stack: a change of screen is a Close on one and an Open
// on the other, and overlays open over the current screen.
//
// Open(delay) / Close(delay) start a navigation routine (scaled time, routine stage 5):
//   wait `delay` -> raise OnStart...Screen -> run the screen's transition (HandleScreenOpening /
//   HandleScreenClosing) as a routine of its own and wait for it -> raise OnFinished...Screen ->
//   IsOpen true (opening) or false (closing).
// Every wait, 0 s included, resumes on a later frame. So Open(0) on a hidden screen with the
// standard opening: nothing in the frame of the call; OnStartOpeningScreen at the next frame
// tick; at the tick after that the panel becomes interactable, the raycaster is enabled, the fade
// to alpha 1 begins, OnFinishedOpeningScreen is raised and IsOpen becomes true; alpha reaches 1
// half a second later.
//
// A new Open or Close stops the previous navigation routine and the transition it started, so the
// later call alone decides the events that follow and how IsOpen ends.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"
#include "game/base/GameBehaviour.h"

namespace Engine::UI {
class InputRaycaster;
class PanelGroup;
} // namespace Engine::UI

namespace Code::Game::Base {

class BaseUIController : public GameBehaviour {
public:
    using ScreenEvent = Engine::UI::UiEvent<>;
    static constexpr float kFadeSeconds = 0.5f;

    ScreenEvent OnStartOpeningScreen;
    ScreenEvent OnFinishedOpeningScreen;
    ScreenEvent OnStartClosingScreen;
    ScreenEvent OnFinishedClosingScreen;

    // Waits inside the standard transitions (seconds of scaled time).
    float OpenAnimTime = 0.0f;
    float CloseAnimTime = 0.0f;

    // Return at once; nothing visible happens before the next frame tick.
    void Open(float delay);
    void Close(float delay);
    // True from the end of an opening until the end of the next closing.
    bool IsOpen() const { return isOpen_; }

    Engine::UI::PanelGroup* GetPanelGroup() const { return PanelGroup.Get(); }
    Engine::UI::InputRaycaster* GetInputRaycaster() const { return InputRaycaster.Get(); }

protected:
    // Activates the screen's object if needed, takes (or adds) its input raycaster and panel group,
    // sets alpha 0 at once and makes the screen inactive. Screens call this first in their own
    // OnInitialize, then register their handlers and put themselves in their starting state.
    void OnInitialize() override;

    // Interactable flag, a 0.5 s fade of the alpha to 1 or 0 (default easing), raycaster on or off.
    // Nothing without a panel group. The panel group's blocks-input flag is never changed.
    void SetPanelGroupActive(bool active);

    // The screen's transitions, started by the navigation routines. Each must wait at least once;
    // opening ends with the screen shown, closing with it hidden.
    virtual Engine::Routine HandleScreenOpening() = 0;
    virtual Engine::Routine HandleScreenClosing() = 0;

    // The standard transitions: wait OpenAnimTime then show; wait CloseAnimTime then hide.
    Engine::Routine StandardOpening();
    Engine::Routine StandardClosing();

    void SetIsOpen(bool open) { isOpen_ = open; }

    // Empties a list the screen fills (a carousel's holder; nothing without one): its children
    // leave the layout at once and are gone at the end of the frame.
    void ClearChildren(Engine::SceneObject* holder);

    Engine::RoutineHandle NavigationRoutine;
    Engine::Handle<Engine::UI::PanelGroup> PanelGroup;
    Engine::Handle<Engine::UI::InputRaycaster> InputRaycaster;

private:
    enum class Direction { Opening, Closing };

    void Navigate(Direction direction, float delay);
    Engine::Routine NavigationSteps(Direction direction, float delay, std::uint64_t navigation);
    bool IsCurrent(std::uint64_t navigation) const { return navigation == navigation_; }

    Engine::RoutineHandle transition_;
    Engine::Tween fade_;
    std::uint64_t navigation_ = 0;
    bool isOpen_ = false;
};

} // namespace Code::Game::Base
