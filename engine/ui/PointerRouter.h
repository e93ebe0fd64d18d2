#pragma once
// Engine side: the pointer's and the typed keys' share of UiSystem::ProcessInput (stage 3, once
// per frame, after the picks are rebuilt). A press remembers the button, field and scroll view
// under it; a release over the same button clicks it, over the same field focuses it; a drag past
// the threshold goes to the scroll view and cancels the click. The focused field then takes the
// typed text and Backspace (unless the native text box has them), and scroll views move on with
// their inertia. Drags and inertia run on unscaled time.
#include <glm/vec2.hpp>

#include "engine/core/Handle.h"

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Engine::UI {

class Button;
class InputField;
class NativeTextEditor;
class ScrollView;
class UiPicker;
class UiSystem;

class PointerRouter {
public:
    PointerRouter(UiSystem& owner, Scene& scene, const UiPicker& picker, const NativeTextEditor& editor);
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    // Press, hold and release, and the buttons' hover and pressed looks.
    void ProcessPointer();
    // The focused input field's typing; Return, Enter or Escape end it.
    void ProcessKeys();
    void StepScrollViews();

private:
    void Press(SceneObject* hit, glm::vec2 point);
    void Hold(glm::vec2 point);
    void Release(SceneObject* hit);

    UiSystem& owner_;
    Scene& scene_;
    const UiPicker& picker_;
    const NativeTextEditor& editor_;
    Handle<Button> pressButton_;
    Handle<InputField> pressField_;
    Handle<ScrollView> pressScroll_;
    glm::vec2 pressPoint_{0.0f};
    bool pressActive_ = false;
    bool dragging_ = false;
};

} // namespace Engine::UI
