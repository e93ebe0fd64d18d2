/*
 * Turns a frame's input actions into focus moves, button clicks and the start of typing in a
 * field. ProcessActions drives it in a fixed order: the pause after a lost window focus, the
 * hand-over to a focused field, the check of the old focus, focus moves, and then Back, Pause,
 * Kick and Submit. Reachable decides what may be focused or found by role, so it is asked again as
 * the screen changes. The member focusable_ is a working list that CollectFocusable must refill
 * before FirstFocus, Stepped or Towards read it.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiPicker.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace Engine::UI {

using namespace detail;

FocusNavigator::FocusNavigator(UiSystem& owner, Scene& scene, const UiPicker& picker)
    : owner_(owner), scene_(scene), picker_(picker)
{}

bool FocusNavigator::OnScreen(glm::vec2 p) const
{
    const Input& input = scene_.GetInput();
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(input.ScreenWidth()) &&
           p.y <= static_cast<float>(input.ScreenHeight());
}

ScrollView* FocusNavigator::CarouselOf(SceneObject& object)
{
    // The search starts at the parent, so an object without one has no carousel; a view that does
    // not clip its content does not count either.
    ScrollView* view = object.Parent() ? ScrollAbove(object.Parent()) : nullptr;
    return view && view->ClipContent() ? view : nullptr;
}

// Imitates a pointer at the centre of the object. For an object in a carousel the centre of the
// view is tested instead, so an item that is scrolled out of sight can still take the focus.
bool FocusNavigator::Reachable(SceneObject& object)
{
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return false;
    const Button* button = EnabledOn<Button>(object);
    const InputField* field = EnabledOn<InputField>(object);
    if (!(button && button->IsInteractable()) && !(field && field->IsInteractable())) return false;
    SceneObject* target = &object;
    if (ScrollView* view = CarouselOf(object)) target = &view->Object();
    const RectTransform* rect = target->GetComponent<RectTransform>();
    if (!rect || !OnScreen(rect->ScreenCenter())) return false;
    SceneObject* hit = picker_.RaycastPicks(rect->ScreenCenter());
    if (!hit || !PanelGroup::GroupsAllowInteraction(*hit)) return false;
    // Outside a carousel the click must land on this very object, so a button covered by something
    // else fails. Inside one it is enough that the hit belongs to the view.
    return target == &object ? ClickHandlerObject(hit) == &object : IsDescendant(hit, target);
}

Button* FocusNavigator::WithRole(KeyRole role)
{
    const std::vector<Button*>& buttons = picker_.Buttons();
    // Runs backwards, so the last reachable button in the picker's order wins when several share a
    // role. The test comes before the decrement, which makes an empty list safe for the unsigned
    // index.
    for (std::size_t i = buttons.size(); i-- > 0;)
        if (buttons[i]->HasKeyRole(role) && Reachable(buttons[i]->Object())) return buttons[i];
    return nullptr;
}

void FocusNavigator::CollectFocusable()
{
    focusable_.clear();
    for (SceneObject* o : picker_.Selectables())
        if (Reachable(*o)) focusable_.push_back(o);
}

// The object must have a RectTransform; the pointer is used unchecked.
glm::vec2 FocusNavigator::Centre(const SceneObject& o) { return o.GetComponent<RectTransform>()->ScreenCenter(); }

SceneObject* FocusNavigator::FirstFocus(bool fromTheEnd)
{
    // Role buttons are looked up afresh and come before list order; only the fallback to either
    // end depends on focusable_.
    if (Button* primary = WithRole(KeyRole::Primary)) return &primary->Object();
    if (Button* cancel = WithRole(KeyRole::Cancel)) return &cancel->Object();
    if (focusable_.empty()) return nullptr;
    return fromTheEnd ? focusable_.back() : focusable_.front();
}

SceneObject* FocusNavigator::Stepped(const SceneObject& from, int step) const
{
    const auto at = std::find(focusable_.begin(), focusable_.end(), &from);
    if (at == focusable_.end()) return nullptr;
    const auto n = static_cast<std::ptrdiff_t>(focusable_.size());
    // Adding n keeps the dividend from going negative: with 3 entries, a step of -1 from index 0
    // gives (0 - 1 + 3) % 3 = 2, the last one. This holds for steps down to -n.
    const std::ptrdiff_t i = ((at - focusable_.begin()) + step + n) % n;
    return focusable_[static_cast<std::size_t>(i)];
}

// Picks the lowest score of distance along the direction plus twice the distance aside; a tie
// keeps the earlier entry. Going right, an offset of (100, 20) scores 140 and beats (90, 40) with
// 170. The direction must have unit length for the distances to be in pixels.
SceneObject* FocusNavigator::Towards(const SceneObject& from, glm::vec2 direction) const
{
    const glm::vec2 origin = Centre(from);
    SceneObject* best = nullptr;
    float bestScore = 0.0f;
    for (SceneObject* o : focusable_) {
        if (o == &from) continue;
        const glm::vec2 d = Centre(*o) - origin;
        const float along = glm::dot(d, direction);
        // Drops what lies behind or practically level with the origin.
        if (along <= 1.0f) continue;
        const float aside = std::abs(d.x * direction.y - d.y * direction.x);
        // Leaves out what is more than about 63 degrees off the direction: (10, 30) is no
        // candidate when going right.
        if (aside > 2.0f * along) continue;
        const float score = along + 2.0f * aside;
        if (!best || score < bestScore) {
            best = o;
            bestScore = score;
        }
    }
    return best;
}

void FocusNavigator::ScrollIntoView(SceneObject& object)
{
    ScrollView* view = CarouselOf(object);
    RectTransform* content = view ? view->Content() : nullptr;
    const RectTransform* port = view ? view->Object().GetComponent<RectTransform>() : nullptr;
    const RectTransform* item = object.GetComponent<RectTransform>();
    if (!content || !port || !item || !content->Object().Parent()) return;
    const RectTransform* holder = content->Object().Parent()->GetComponent<RectTransform>();
    if (!holder) return;
    constexpr float kMargin = 8.0f; // pixels
    const UiRect p = port->ScreenRect();
    const UiRect r = item->ScreenRect();
    // Smallest move that brings the item inside the port with its margin. For a port of 0 to 100,
    // an item at 120 to 150 moves by -58. The max matters for an item larger than the port: 20 to
    // 180 moves by -12, not -88, so its lower edge stays in view.
    const auto shift = [&](float itemMin, float itemMax, float portMin, float portMax) {
        if (itemMin < portMin + kMargin) return portMin + kMargin - itemMin;
        if (itemMax > portMax - kMargin) return std::max(portMax - kMargin - itemMax, portMin + kMargin - itemMin);
        return 0.0f;
    };
    glm::vec2 pixels{view->Horizontal() ? shift(r.min.x, r.max.x, p.min.x, p.max.x) : 0.0f,
                     view->Vertical() ? shift(r.min.y, r.max.y, p.min.y, p.max.y) : 0.0f};
    if (pixels == glm::vec2(0.0f)) return;
    const glm::mat4 m = holder->LocalToScreen();
    // The first two matrix columns give the screen pixels per holder unit on each axis, so at a
    // scale of 2 a shift of 30 pixels becomes 15 units.
    const glm::vec2 perUnit{glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
    if (perUnit.x <= 0.0f || perUnit.y <= 0.0f) return;
    view->SetContentPosition(view->ContentPosition() + pixels / perUnit);
}

void FocusNavigator::MoveFocus(InputActions& actions)
{
    struct Move {
        InputAction action;
        // Non-zero steps through the list; with 0 the direction is used.
        int step;
        glm::vec2 direction;
    };
    static constexpr Move kMoves[] = {{InputAction::Next, 1, {0, 0}},  {InputAction::Previous, -1, {0, 0}},
                                      {InputAction::Up, 0, {0, 1}},    {InputAction::Down, 0, {0, -1}},
                                      {InputAction::Left, 0, {-1, 0}}, {InputAction::Right, 0, {1, 0}}};
    for (const Move& m : kMoves) {
        if (!actions.Pressed(m.action)) continue;
        // Consumed before the search, so the action is used up even when there is nowhere to go
        // and the focus stays.
        actions.Consume(m.action);
        CollectFocusable();
        SceneObject* current = focus_.Get();
        SceneObject* next = nullptr;
        if (!current)
            next = FirstFocus(m.step < 0);
        else if (m.step != 0)
            next = Stepped(*current, m.step);
        else
            next = Towards(*current, m.direction);
        if (!next) continue;
        focus_ = next;
        ScrollIntoView(*next);
    }
}

void FocusNavigator::Press(SceneObject* object, InputActions& actions, InputAction action)
{
    // With nothing to press the action stays unconsumed.
    if (!object) return;
    actions.Consume(action);
    if (Button* button = EnabledOn<Button>(*object))
        button->RaiseClick();
    else if (InputField* field = EnabledOn<InputField>(*object); field && field->IsInteractable())
        owner_.SetFocusedField(field);
}

void FocusNavigator::Press(Button* button, InputActions& actions, InputAction action)
{
    Press(button ? &button->Object() : nullptr, actions, action);
}

void FocusNavigator::ProcessActions(InputActions& actions, bool fieldWasFocused)
{
    const Input& input = scene_.GetInput();
    // Remembers the loss over later frames, because the pause button may not be reachable yet.
    // This runs before the field check, so typing does not hold the pause back.
    if (actions.FocusLost())
        pauseOnFocusLoss_ = true;
    else if (input.WindowFocused())
        pauseOnFocusLoss_ = false;
    if (pauseOnFocusLoss_) {
        // Until the run can be paused or the window has the focus again.
        if (Button* pause = WithRole(KeyRole::Pause)) {
            pause->RaiseClick();
            // One loss raises one click.
            pauseOnFocusLoss_ = false;
        }
    }
    if (fieldWasFocused) {
        actions.ConsumeAll(); // the keys were the field's
        return;
    }
    if (SceneObject* focus = focus_.Get(); focus && !Reachable(*focus)) focus_.Reset();

    // Moves come first, so a Submit in the same frame presses the newly focused object.
    MoveFocus(actions);
    if (actions.Pressed(InputAction::Back)) {
        if (Button* cancel = WithRole(KeyRole::Cancel)) {
            Press(cancel, actions, InputAction::Back);
            actions.Consume(InputAction::Pause); // Escape is both: the top menu closes, nothing pauses
        }
    }
    if (actions.Pressed(InputAction::Pause)) {
        Button* pause = WithRole(KeyRole::Pause);
        Press(pause ? pause : WithRole(KeyRole::Resume), actions, InputAction::Pause);
    }
    // Kick prefers the primary button over the focus; Submit below does the reverse.
    if (actions.Pressed(InputAction::Kick)) {
        Button* primary = WithRole(KeyRole::Primary);
        if (primary)
            Press(primary, actions, InputAction::Kick);
        else
            Press(focus_.Get(), actions, InputAction::Kick);
    }
    if (actions.Pressed(InputAction::Submit)) {
        if (SceneObject* focus = focus_.Get()) {
            Press(focus, actions, InputAction::Submit);
        } else if (Button* primary = WithRole(KeyRole::Primary)) {
            Press(primary, actions, InputAction::Submit);
        } else {
            // Nothing to press yet: the first press shows where the focus is.
            actions.Consume(InputAction::Submit);
            // MoveFocus fills the list only when a move action was pressed, so it has to be
            // collected here.
            CollectFocusable();
            focus_ = FirstFocus(false);
        }
    }
}

} // namespace Engine::UI
