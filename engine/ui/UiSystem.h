#pragma once
// The UI of the scene: layout, pointer routing and drawing of every Canvas.
//
// Stage 3 (ProcessInput), once per frame: lays out every canvas (anchors, layout groups), then
// reads scene.GetInput(): the pointer (window pixels, origin bottom left) is cast into the UI,
// top-most widget first, through enabled InputRaycasters only; a ray stops at the first
// raycast-target graphic (or button, field, scroll view) under it whose panel groups block input,
// visible or not. The hit widget's button, input field or scroll view (at or above it) gets the
// event if it is interactable (itself and through every panel group above). Clicks are raised on
// release over the button that was pressed; a drag past the threshold goes to the scroll view
// above the press and cancels the click. Then the focused input field takes the typed text and
// Backspace, and scroll views move with their inertia (unscaled time). Last come the keys and pad
// buttons (see InputActions, updated first in the stage): the focus moves among the buttons and
// fields a pointer could press now, and those of a carousel in reach, which scrolls to show the
// focused one (Tab in tree order, the directions to the nearest one that way); Return or pad A
// press the focused button or start typing in the focused field, or press the screen's primary
// button when nothing has the focus (without one, the first press only shows the focus: on the
// cancel button if there is one); Space presses the primary button (else the focused one);
// Escape, Backspace or pad B the top-most reachable cancel button; Escape, P or pad Start the
// pause button, else the resume button (Escape only when no cancel button answered). Losing the
// window focus presses the pause button as soon as one can be pressed, unless the focus comes
// back first. While an input field has the focus the keys are its own.
//
// Stage 7 (DrawUi): lays out again (what stages 4 to 6 changed), then draws every canvas by sort
// order into the current ImGui frame's background draw list, and a ring round the focused widget
// unless the pointer was the last device used. Without an ImGui context or frame
// (headless) nothing is drawn.
//
// Adding a UiSystem also adds the scene's TweenSystem when it has none (fades need it).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/ui/SpriteLibrary.h"

namespace Engine {
class Input;
class Scene;
class SceneObject;
} // namespace Engine

namespace Engine::UI {

class Button;
class Canvas;
class InputActions;
class InputField;

// What the script driver needs to click a widget by name.
struct WidgetProbe {
    bool found = false;        // an object of that name with a RectTransform exists
    bool visible = false;      // active, on screen and not fully transparent
    bool hitTestable = false;  // a ray at its centre reaches it (or a widget inside it)
    bool interactable = false; // and its button / field there would respond
    glm::vec2 center{0.0f};    // screen pixels, origin bottom left
    SceneObject* object = nullptr;
};

class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The scene's UI system, or nullptr.
    static UiSystem* Find(const Scene& scene);

    SpriteLibrary& Sprites() { return sprites_; }
    const SpriteLibrary& Sprites() const { return sprites_; }

    // Pixels the pointer must move after a press before it counts as a drag.
    float DragThreshold() const { return dragThreshold_; }

    // Lays out every canvas now (the system also does it at stages 3 and 7).
    void UpdateLayout();
    // The object whose graphic a ray at this screen point stops at, or nullptr.
    SceneObject* Raycast(glm::vec2 screenPoint);
    // Looks an object up by name ("Play") or by a path of names ending at it ("MainMenu/Play");
    // among several matches the first one that is hit-testable wins, else the first visible one,
    // else the first.
    WidgetProbe FindWidget(std::string_view nameOrPath);

    // This frame's actions of the keys, pad and pointer (updated at the start of stage 3).
    InputActions& Actions();
    const InputActions& Actions() const;
    // The button or input field the keys and pad buttons would press (Return starts typing in a
    // field), or nullptr.
    SceneObject* FocusedObject() const;

    InputField* FocusedField() const;
    // Engine side: InputField::Focus / Unfocus go through here.
    void SetFocusedField(InputField* field);

    // Window seam for input fields (see InputField.h); off by default.
    void SetNativeTextEditing(bool on) { nativeTextEditing_ = on; }
    bool NativeTextEditing() const { return nativeTextEditing_; }

    // Engine side: canvases announce themselves at creation and leave at destruction.
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);

    // Vertices emitted by the last DrawUi (0 in headless).
    std::size_t LastDrawVertexCount() const;

    void ProcessInput() override;
    void DrawUi() override;
    void Shutdown() override;

private:
    Input& GetSceneInput();

    class Impl;
    std::unique_ptr<Impl> impl_;
    SpriteLibrary sprites_;
    float dragThreshold_ = 10.0f;
    bool nativeTextEditing_ = false;
};

} // namespace Engine::UI
