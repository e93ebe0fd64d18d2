#pragma once
// Engine side: the keys' and pad's share of UiSystem::ProcessInput (stage 3, once per frame, after
// the pointer and the focused field's typing). The focus moves among the buttons and fields a
// pointer could press now (and those of a carousel in reach, which scrolls to show the focused
// one); the actions press the focused button, the screen's primary, cancel, pause or resume
// button, or start typing in the focused field. UiSystem.h tells which key does what.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputActions.h"

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Engine::UI {

class ScrollView;
class UiPicker;
class UiSystem;

class FocusNavigator {
public:
    FocusNavigator(UiSystem& owner, Scene& scene, const UiPicker& picker);
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // Takes this frame's actions; all of them are the field's when one had the focus.
    void ProcessActions(InputActions& actions, bool fieldWasFocused);

    SceneObject* Focus() const { return focus_.Get(); }
    void SetFocus(SceneObject* object) { focus_ = object; }
    void Clear() { focusable_.clear(); }

private:
    bool OnScreen(glm::vec2 p) const;
    static ScrollView* CarouselOf(SceneObject& object);
    bool Reachable(SceneObject& object);
    Button* WithRole(KeyRole role);
    void CollectFocusable();
    static glm::vec2 Centre(const SceneObject& o);
    SceneObject* FirstFocus(bool fromTheEnd);
    SceneObject* Stepped(const SceneObject& from, int step) const;
    SceneObject* Towards(const SceneObject& from, glm::vec2 direction) const;
    static void ScrollIntoView(SceneObject& object);
    void MoveFocus(InputActions& actions);
    void Press(SceneObject* object, InputActions& actions, InputAction action);
    void Press(Button* button, InputActions& actions, InputAction action);

    UiSystem& owner_;
    Scene& scene_;
    const UiPicker& picker_;
    Handle<SceneObject> focus_;
    std::vector<SceneObject*> focusable_;
    bool pauseOnFocusLoss_ = false;
};

} // namespace Engine::UI
