/*
 * Turns the frame's pointer and key state into hover looks, clicks, focus changes and scroll
 * drags. ProcessPointer runs press, hold and release in that order, so a press and release within
 * one frame still make a click. Press keeps its targets in handles, Hold may turn the press into a
 * drag, and Release acts only on a target that Press stored. The focused field is held by
 * UiSystem, which both the pointer and the key path read and change.
 */
#include "engine/ui/PointerRouter.h"

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/NativeTextEditor.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiPicker.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace Engine::UI {

using namespace detail;

PointerRouter::PointerRouter(UiSystem& owner, Scene& scene, const UiPicker& picker, const NativeTextEditor& editor)
    : owner_(owner), scene_(scene), picker_(picker), editor_(editor)
{}

void PointerRouter::ProcessPointer()
{
    Input& input = scene_.GetInput();
    const glm::vec2 point = input.PointerPosition();
    SceneObject* hit = picker_.RaycastPicks(point);

    if (input.PointerPressedThisFrame()) Press(hit, point);
    if (input.PointerHeld() && pressActive_) Hold(point);
    // The pick is taken again, so the release is judged on the scene as Press and Hold left it.
    if (input.PointerReleasedThisFrame() && pressActive_) Release(picker_.RaycastPicks(point));

    Button* hovered = nullptr;
    if (SceneObject* handler = ClickHandlerObject(hit)) hovered = EnabledOn<Button>(*handler);
    // Both flags are read after Release has run, so the pressed look ends in the release frame,
    // and as soon as a drag starts.
    Button* pressed = pressActive_ && !dragging_ ? pressButton_.Get() : nullptr;
    for (Button* b : picker_.Buttons()) {
        b->SetPointerState(b == hovered, b == pressed);
        b->ApplyTint();
    }
}

void PointerRouter::Press(SceneObject* hit, glm::vec2 point)
{
    pressActive_ = true;
    dragging_ = false;
    pressPoint_ = point;
    pressButton_.Reset();
    pressField_.Reset();
    pressScroll_.Reset();
    if (hit && !PanelGroup::GroupsAllowInteraction(*hit)) hit = nullptr; // not interactable: blocks, does nothing
    if (SceneObject* handler = ClickHandlerObject(hit)) {
        pressButton_ = EnabledOn<Button>(*handler);
        pressField_ = EnabledOn<InputField>(*handler);
    }
    // Looked up apart from the button and field, so one press can hold both a button and the
    // scroll view around it; Hold and Release decide which of them gets it.
    pressScroll_ = ScrollAbove(hit);
    // A press on the focused field keeps the focus; a press anywhere else, even on nothing, drops
    // it at once.
    if (InputField* focused = owner_.FocusedField(); focused && focused != pressField_.Get())
        owner_.SetFocusedField(nullptr);
}

void PointerRouter::Hold(glm::vec2 point)
{
    ScrollView* scroll = pressScroll_.Get();
    const float dt = scene_.Time().UnscaledDelta();
    // The distance must exceed the threshold: at 10, a move of exactly 10 is still a click.
    // Without a scroll view no drag starts, however far the pointer goes.
    if (!dragging_ && scroll && glm::length(point - pressPoint_) > owner_.DragThreshold()) {
        dragging_ = true;
        // The drag starts from the press point, so the Drag call below also makes up the distance
        // spent on reaching the threshold.
        scroll->BeginDrag(pressPoint_);
    }
    if (dragging_ && scroll) scroll->Drag(point, dt);
}

void PointerRouter::Release(SceneObject* hit)
{
    pressActive_ = false;
    if (dragging_) {
        dragging_ = false;
        if (ScrollView* scroll = pressScroll_.Get()) scroll->EndDrag();
        return;
    }
    // The groups are asked again, since they may have been made non-interactable while the pointer
    // was down.
    SceneObject* handler = hit && PanelGroup::GroupsAllowInteraction(*hit) ? ClickHandlerObject(hit) : nullptr;
    if (!handler) return;
    Button* button = EnabledOn<Button>(*handler);
    InputField* field = EnabledOn<InputField>(*handler);
    if (button && button == pressButton_.Get() && button->IsInteractable()) button->RaiseClick();
    if (field && field == pressField_.Get() && field->IsInteractable()) owner_.SetFocusedField(field);
}

void PointerRouter::ProcessKeys()
{
    InputField* field = owner_.FocusedField();
    if (!field) return;
    if (!field->IsInteractable()) {
        owner_.SetFocusedField(nullptr);
        return;
    }
    Input& input = scene_.GetInput();
    // With native editing on but no box drawn yet, typed text still goes to the field here.
    if (!(owner_.NativeTextEditing() && editor_.Shown())) {
        if (!input.TypedText().empty()) field->TypeText(input.TypedText());
        if (input.KeyPressedThisFrame("Backspace")) field->Backspace();
    }
    if (input.KeyPressedThisFrame("Return") || input.KeyPressedThisFrame("Enter") ||
        input.KeyPressedThisFrame("Keypad Enter") || input.KeyPressedThisFrame("Escape"))
        owner_.SetFocusedField(nullptr);
}

void PointerRouter::StepScrollViews()
{
    const float dt = scene_.Time().UnscaledDelta();
    for (ScrollView* s : picker_.ScrollViews()) s->Step(dt);
}

} // namespace Engine::UI
