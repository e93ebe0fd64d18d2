#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <imgui.h>
#include <imgui_internal.h>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputActions.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFontAtlas.h"
#include "engine/ui/UiFonts.h"

namespace Engine::UI {
namespace {

glm::mat4 CanvasMatrix(const Canvas& canvas)
{
    const glm::vec2 screen = canvas.ScreenSize();
    const float s = canvas.ScaleFactor();
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(screen * 0.5f, 0.0f)), glm::vec3(s, s, 1.0f));
}

glm::mat4 LocalMatrix(const SceneObject& object)
{
    const Transform& t = object.GetTransform();
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation());
    return glm::scale(m, t.LocalScale());
}

template <class T>
T* PartOf(const UiParts& p);
template <>
Button* PartOf<Button>(const UiParts& p)
{
    return p.button;
}
template <>
InputField* PartOf<InputField>(const UiParts& p)
{
    return p.field;
}
template <>
ScrollView* PartOf<ScrollView>(const UiParts& p)
{
    return p.scroll;
}

template <class T>
T* Usable(T* c)
{
    return c && c->Enabled() && !c->IsDestroyed() ? c : nullptr;
}

template <class T>
T* EnabledOn(const SceneObject& object)
{
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return Usable(rect ? PartOf<T>(rect->Parts()) : object.GetComponent<T>());
}

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool InQuad(const glm::vec2 (&q)[4], glm::vec2 p)
{
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(q[i], q[(i + 1) % 4], p);
        anyPositive |= c > 0.0f;
        anyNegative |= c < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

UiRect Intersect(const UiRect& a, const UiRect& b)
{
    return {glm::max(a.min, b.min), glm::max(glm::max(a.min, b.min), glm::min(a.max, b.max))};
}

bool IsDescendant(const SceneObject* object, const SceneObject* ancestor)
{
    for (const SceneObject* o = object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// The first object at or above `hit` that carries a click handler (a button or an input field).
SceneObject* ClickHandlerObject(SceneObject* hit)
{
    for (SceneObject* o = hit; o; o = o->Parent())
        if (EnabledOn<Button>(*o) || EnabledOn<InputField>(*o)) return o;
    return nullptr;
}

ScrollView* ScrollAbove(SceneObject* hit)
{
    for (SceneObject* o = hit; o; o = o->Parent())
        if (ScrollView* s = EnabledOn<ScrollView>(*o)) return s;
    return nullptr;
}

ImU32 Pack(glm::vec4 c)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

bool ImGuiFrameActive()
{
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context && context->WithinFrameScope;
}

} // namespace

class UiSystem::Impl {
public:
    explicit Impl(UiSystem& owner, Scene& scene) : owner_(owner), scene_(scene) {}

    struct Pick {
        SceneObject* object;
        glm::vec2 corners[4];
        UiRect clip;
        bool clipped;
    };

    struct Frame {
        glm::mat4 matrix{1.0f};
        float alpha = 1.0f;
        float blur = 0.0f; // pixels
        bool raycasterOn = false;
        bool blocks = true;
        bool clipped = false;
        UiRect clip;
        UiRect rect; // the parent's rectangle in its own space, then this object's
    };

    // Placement of one rectangle on screen: the pivot, the pixel scale of each axis, and the
    // turn (2x2, identity when axis-aligned) applied to what is drawn around the pivot.
    struct Placement {
        glm::vec2 pivot;
        glm::vec2 scale;
        glm::vec2 axisX;
        glm::vec2 axisY;
        bool turned;
    };

    Scene& GetScene() { return scene_; }

    void Register(Canvas& canvas)
    {
        for (const auto& c : canvases_)
            if (c.Get() == &canvas) return;
        canvases_.emplace_back(canvas);
    }

    void Unregister(Canvas& canvas)
    {
        std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return !c.Get() || c.Get() == &canvas; });
    }

    // Root canvases that are active, by sort order then registration order.
    void SortCanvases()
    {
        sorted_.clear();
        for (const auto& handle : canvases_) {
            Canvas* c = handle.Get();
            if (c && !c->IsDestroyed() && c->Enabled() && c->Object().ActiveInHierarchy() && c->IsRoot())
                sorted_.push_back(c);
        }
        for (std::size_t i = 1; i < sorted_.size(); ++i)
            for (std::size_t j = i; j > 0 && sorted_[j - 1]->SortOrder() > sorted_[j]->SortOrder(); --j)
                std::swap(sorted_[j - 1], sorted_[j]);
    }

    void UpdateLayout()
    {
        SortCanvases();
        for (Canvas* c : sorted_) LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(c->Object()));
    }

    // ----- picking -----

    void BuildPicks()
    {
        picks_.clear();
        buttons_.clear();
        selectables_.clear();
        scrollViews_.clear();
        for (Canvas* c : sorted_) {
            Frame root;
            root.matrix = CanvasMatrix(*c);
            PickObject(c->Object(), root, true);
        }
    }

    void PickObject(SceneObject& object, const Frame& parent, bool isRoot)
    {
        if (!object.ActiveSelf() || object.IsDestroyed()) return;
        Frame f = parent;
        if (!isRoot) f.matrix = parent.matrix * LocalMatrix(object);
        const RectTransform* rect = object.GetComponent<RectTransform>();
        const UiParts parts = rect ? rect->Parts() : UiParts::Find(object);
        if (InputRaycaster* r = parts.raycaster; r && !r->IsDestroyed()) f.raycasterOn = r->Enabled();
        for (std::uint8_t i = 0; i < parts.groupCount; ++i)
            if (PanelGroup* g = Usable(parts.groups[i])) f.blocks = f.blocks && g->BlocksInput();

        Button* button = Usable(parts.button);
        ScrollView* scroll = Usable(parts.scroll);
        if (button) buttons_.push_back(button);
        if (button || Usable(parts.field)) selectables_.push_back(&object);
        if (scroll) scrollViews_.push_back(scroll);

        f.rect = rect ? rect->RectIn(parent.rect) : UiRect{};
        if (rect && f.raycasterOn && f.blocks && IsRayTarget(parts, button, scroll)) {
            Pick pick{&object, {}, f.clip, f.clipped};
            const UiRect& r = f.rect;
            const glm::vec2 local[4] = {{r.min.x, r.min.y}, {r.min.x, r.max.y}, {r.max.x, r.max.y}, {r.max.x, r.min.y}};
            for (int i = 0; i < 4; ++i) pick.corners[i] = glm::vec2(f.matrix * glm::vec4(local[i], 0.0f, 1.0f));
            picks_.push_back(pick);
        }
        if (scroll && scroll->ClipContent() && rect) ClipTo(f);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) PickObject(object.Child(i), f, false);
    }

    static bool IsRayTarget(const UiParts& parts, const Button* button, const ScrollView* scroll)
    {
        if (button || scroll || Usable(parts.field)) return true;
        for (std::uint8_t i = 0; i < parts.graphicCount; ++i)
            if (const Graphic* g = Usable(parts.graphics[i]); g && g->RaycastTarget()) return true;
        return false;
    }

    static void ClipTo(Frame& f)
    {
        const UiRect r = f.rect;
        UiRect box{glm::vec2(f.matrix * glm::vec4(r.min, 0, 1)), glm::vec2(f.matrix * glm::vec4(r.min, 0, 1))};
        const glm::vec2 corners[3] = {{r.min.x, r.max.y}, {r.max.x, r.max.y}, {r.max.x, r.min.y}};
        for (const glm::vec2& c : corners) {
            const glm::vec2 p(f.matrix * glm::vec4(c, 0, 1));
            box.min = glm::min(box.min, p);
            box.max = glm::max(box.max, p);
        }
        f.clip = f.clipped ? Intersect(f.clip, box) : box;
        f.clipped = true;
    }

    SceneObject* RaycastPicks(glm::vec2 point) const
    {
        for (std::size_t i = picks_.size(); i-- > 0;) {
            const Pick& p = picks_[i];
            if (p.clipped && !p.clip.Contains(point)) continue;
            if (InQuad(p.corners, point)) return p.object;
        }
        return nullptr;
    }

    // ----- pointer and keys -----

    void ProcessPointer()
    {
        Input& input = scene_.GetInput();
        const glm::vec2 point = input.PointerPosition();
        SceneObject* hit = RaycastPicks(point);

        if (input.PointerPressedThisFrame()) Press(hit, point);
        if (input.PointerHeld() && pressActive_) Hold(point);
        if (input.PointerReleasedThisFrame() && pressActive_) Release(RaycastPicks(point));

        Button* hovered = nullptr;
        if (SceneObject* handler = ClickHandlerObject(hit)) hovered = EnabledOn<Button>(*handler);
        Button* pressed = pressActive_ && !dragging_ ? pressButton_.Get() : nullptr;
        for (Button* b : buttons_) {
            b->SetPointerState(b == hovered, b == pressed);
            b->ApplyTint();
        }
    }

    void Press(SceneObject* hit, glm::vec2 point)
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
        pressScroll_ = ScrollAbove(hit);
        if (InputField* focused = focused_.Get(); focused && focused != pressField_.Get())
            owner_.SetFocusedField(nullptr);
    }

    void Hold(glm::vec2 point)
    {
        ScrollView* scroll = pressScroll_.Get();
        const float dt = scene_.Time().UnscaledDelta();
        if (!dragging_ && scroll && glm::length(point - pressPoint_) > owner_.DragThreshold()) {
            dragging_ = true;
            scroll->BeginDrag(pressPoint_);
        }
        if (dragging_ && scroll) scroll->Drag(point, dt);
    }

    void Release(SceneObject* hit)
    {
        pressActive_ = false;
        if (dragging_) {
            dragging_ = false;
            if (ScrollView* scroll = pressScroll_.Get()) scroll->EndDrag();
            return;
        }
        SceneObject* handler = hit && PanelGroup::GroupsAllowInteraction(*hit) ? ClickHandlerObject(hit) : nullptr;
        if (!handler) return;
        Button* button = EnabledOn<Button>(*handler);
        InputField* field = EnabledOn<InputField>(*handler);
        if (button && button == pressButton_.Get() && button->IsInteractable()) button->RaiseClick();
        if (field && field == pressField_.Get() && field->IsInteractable()) owner_.SetFocusedField(field);
    }

    void ProcessKeys()
    {
        InputField* field = focused_.Get();
        if (!field) return;
        if (!field->IsInteractable()) {
            owner_.SetFocusedField(nullptr);
            return;
        }
        Input& input = scene_.GetInput();
        if (!(owner_.NativeTextEditing() && nativeEditorShown_)) {
            if (!input.TypedText().empty()) field->TypeText(input.TypedText());
            if (input.KeyPressedThisFrame("Backspace")) field->Backspace();
        }
        if (input.KeyPressedThisFrame("Return") || input.KeyPressedThisFrame("Enter") ||
            input.KeyPressedThisFrame("Keypad Enter") || input.KeyPressedThisFrame("Escape"))
            owner_.SetFocusedField(nullptr);
    }

    void StepScrollViews()
    {
        const float dt = scene_.Time().UnscaledDelta();
        for (ScrollView* s : scrollViews_) s->Step(dt);
    }

    // ----- keys and pad: actions, focus -----

    bool OnScreen(glm::vec2 p) const
    {
        const Input& input = scene_.GetInput();
        return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(input.ScreenWidth()) &&
               p.y <= static_cast<float>(input.ScreenHeight());
    }

    // The carousel (a clipping scroll view) the object scrolls in, or nullptr.
    static ScrollView* CarouselOf(SceneObject& object)
    {
        ScrollView* view = object.Parent() ? ScrollAbove(object.Parent()) : nullptr;
        return view && view->ClipContent() ? view : nullptr;
    }

    // A button or field the pointer could press now: interactable, and a ray at its centre reaches
    // it. One in a carousel counts while the carousel is in reach: the focus scrolls it into view.
    bool Reachable(SceneObject& object)
    {
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) return false;
        const Button* button = EnabledOn<Button>(object);
        const InputField* field = EnabledOn<InputField>(object);
        if (!(button && button->IsInteractable()) && !(field && field->IsInteractable())) return false;
        SceneObject* target = &object;
        if (ScrollView* view = CarouselOf(object)) target = &view->Object();
        const RectTransform* rect = target->GetComponent<RectTransform>();
        if (!rect || !OnScreen(rect->ScreenCenter())) return false;
        SceneObject* hit = RaycastPicks(rect->ScreenCenter());
        if (!hit || !PanelGroup::GroupsAllowInteraction(*hit)) return false;
        return target == &object ? ClickHandlerObject(hit) == &object : IsDescendant(hit, target);
    }

    // The top-most reachable button with the role, or nullptr.
    Button* WithRole(KeyRole role)
    {
        for (std::size_t i = buttons_.size(); i-- > 0;)
            if (buttons_[i]->HasKeyRole(role) && Reachable(buttons_[i]->Object())) return buttons_[i];
        return nullptr;
    }

    void CollectFocusable()
    {
        focusable_.clear();
        for (SceneObject* o : selectables_)
            if (Reachable(*o)) focusable_.push_back(o);
    }

    static glm::vec2 Centre(const SceneObject& o) { return o.GetComponent<RectTransform>()->ScreenCenter(); }

    // The first focus of a screen: its primary button, else its cancel button (a popup's safe
    // choice), else the first in order.
    SceneObject* FirstFocus(bool fromTheEnd)
    {
        if (Button* primary = WithRole(KeyRole::Primary)) return &primary->Object();
        if (Button* cancel = WithRole(KeyRole::Cancel)) return &cancel->Object();
        if (focusable_.empty()) return nullptr;
        return fromTheEnd ? focusable_.back() : focusable_.front();
    }

    SceneObject* Stepped(const SceneObject& from, int step) const
    {
        const auto at = std::find(focusable_.begin(), focusable_.end(), &from);
        if (at == focusable_.end()) return nullptr;
        const auto n = static_cast<std::ptrdiff_t>(focusable_.size());
        const std::ptrdiff_t i = ((at - focusable_.begin()) + step + n) % n;
        return focusable_[static_cast<std::size_t>(i)];
    }

    // The nearest widget that lies in the direction (within about 60 degrees of it), sideways
    // distance counting double.
    SceneObject* Towards(const SceneObject& from, glm::vec2 direction) const
    {
        const glm::vec2 origin = Centre(from);
        SceneObject* best = nullptr;
        float bestScore = 0.0f;
        for (SceneObject* o : focusable_) {
            if (o == &from) continue;
            const glm::vec2 d = Centre(*o) - origin;
            const float along = glm::dot(d, direction);
            if (along <= 1.0f) continue;
            const float aside = std::abs(d.x * direction.y - d.y * direction.x);
            if (aside > 2.0f * along) continue;
            const float score = along + 2.0f * aside;
            if (!best || score < bestScore) {
                best = o;
                bestScore = score;
            }
        }
        return best;
    }

    // Moves a carousel's content so that the focused item lies inside its viewport.
    static void ScrollIntoView(SceneObject& object)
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
        const auto shift = [&](float itemMin, float itemMax, float portMin, float portMax) {
            if (itemMin < portMin + kMargin) return portMin + kMargin - itemMin;
            if (itemMax > portMax - kMargin) return std::max(portMax - kMargin - itemMax, portMin + kMargin - itemMin);
            return 0.0f;
        };
        glm::vec2 pixels{view->Horizontal() ? shift(r.min.x, r.max.x, p.min.x, p.max.x) : 0.0f,
                         view->Vertical() ? shift(r.min.y, r.max.y, p.min.y, p.max.y) : 0.0f};
        if (pixels == glm::vec2(0.0f)) return;
        const glm::mat4 m = holder->LocalToScreen();
        const glm::vec2 perUnit{glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
        if (perUnit.x <= 0.0f || perUnit.y <= 0.0f) return;
        view->SetContentPosition(view->ContentPosition() + pixels / perUnit);
    }

    void MoveFocus(InputActions& actions)
    {
        struct Move {
            InputAction action;
            int step;
            glm::vec2 direction;
        };
        static constexpr Move kMoves[] = {{InputAction::Next, 1, {0, 0}},  {InputAction::Previous, -1, {0, 0}},
                                          {InputAction::Up, 0, {0, 1}},    {InputAction::Down, 0, {0, -1}},
                                          {InputAction::Left, 0, {-1, 0}}, {InputAction::Right, 0, {1, 0}}};
        for (const Move& m : kMoves) {
            if (!actions.Pressed(m.action)) continue;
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

    // A button is clicked; a field starts taking the typed text.
    void Press(SceneObject* object, InputActions& actions, InputAction action)
    {
        if (!object) return;
        actions.Consume(action);
        if (Button* button = EnabledOn<Button>(*object))
            button->RaiseClick();
        else if (InputField* field = EnabledOn<InputField>(*object); field && field->IsInteractable())
            owner_.SetFocusedField(field);
    }
    void Press(Button* button, InputActions& actions, InputAction action)
    {
        Press(button ? &button->Object() : nullptr, actions, action);
    }

    void ProcessActions(bool fieldWasFocused)
    {
        InputActions& actions = actions_;
        const Input& input = scene_.GetInput();
        if (actions.FocusLost())
            pauseOnFocusLoss_ = true;
        else if (input.WindowFocused())
            pauseOnFocusLoss_ = false;
        if (pauseOnFocusLoss_) {
            // Until the run can be paused or the window has the focus again.
            if (Button* pause = WithRole(KeyRole::Pause)) {
                pause->RaiseClick();
                pauseOnFocusLoss_ = false;
            }
        }
        if (fieldWasFocused) {
            actions.ConsumeAll(); // the keys were the field's
            return;
        }
        if (SceneObject* focus = focus_.Get(); focus && !Reachable(*focus)) focus_.Reset();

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
                CollectFocusable();
                focus_ = FirstFocus(false);
            }
        }
    }

    void DrawFocus()
    {
        SceneObject* focus = focus_.Get();
        if (!focus || actions_.LastDevice() == InputDevice::Pointer || !focus->ActiveInHierarchy()) return;
        const RectTransform* rect = focus->GetComponent<RectTransform>();
        if (!rect) return;
        const UiRect box = rect->ScreenRect();
        const float grow = 6.0f;
        const float thickness = std::max(3.0f, box.Height() * 0.035f);
        list_->AddRect(ToImGui({box.min.x - grow, box.max.y + grow}), ToImGui({box.max.x + grow, box.min.y - grow}),
                       Pack(kFocusColor), std::min(box.Height(), box.Width()) * 0.25f, ImDrawFlags_RoundCornersAll,
                       thickness);
    }

    static constexpr glm::vec4 kFocusColor{1.0f, 0.86f, 0.2f, 1.0f};

    // ----- drawing -----

    void Draw()
    {
        vertexCount_ = 0;
        nativeEditorShown_ = false;
        if (!ImGuiFrameActive()) return;
        ImDrawList* list = ImGui::GetBackgroundDrawList();
        list_ = list;
        screenHeight_ = static_cast<float>(scene_.GetInput().ScreenHeight());
        const int before = list->VtxBuffer.Size;
        for (Canvas* c : sorted_) {
            Frame root;
            root.matrix = CanvasMatrix(*c);
            DrawObject(c->Object(), root, true);
        }
        DrawFocus();
        vertexCount_ = static_cast<std::size_t>(list->VtxBuffer.Size - before);
        if (owner_.NativeTextEditing()) DrawNativeEditor();
        list_ = nullptr;
    }

    ImVec2 ToImGui(glm::vec2 p) const { return ImVec2(p.x, screenHeight_ - p.y); }

    static Placement Place(const glm::mat4& m)
    {
        Placement p;
        p.pivot = glm::vec2(m[3]);
        p.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1]))};
        p.axisX = p.scale.x > 1e-6f ? glm::vec2(m[0]) / p.scale.x : glm::vec2(1, 0);
        p.axisY = p.scale.y > 1e-6f ? glm::vec2(m[1]) / p.scale.y : glm::vec2(0, 1);
        p.turned = std::abs(p.axisX.x - 1.0f) > 1e-4f || std::abs(p.axisX.y) > 1e-4f || std::abs(p.axisY.x) > 1e-4f ||
                   std::abs(p.axisY.y - 1.0f) > 1e-4f;
        return p;
    }

    // Screen box (y up) of an own-space rectangle, before the turn.
    static UiRect Box(const Placement& p, const UiRect& r)
    {
        return {p.pivot + r.min * p.scale, p.pivot + r.max * p.scale};
    }

    // Turns the vertices emitted since `start` about the pivot (rotations, mirrored spins).
    void Turn(const Placement& p, int start) const
    {
        if (!p.turned) return;
        for (int i = start; i < list_->VtxBuffer.Size; ++i) {
            ImDrawVert& v = list_->VtxBuffer[i];
            const glm::vec2 d = glm::vec2(v.pos.x, screenHeight_ - v.pos.y) - p.pivot;
            const glm::vec2 q = p.pivot + p.axisX * d.x + p.axisY * d.y;
            v.pos = ToImGui(q);
        }
    }

    void DrawObject(SceneObject& object, const Frame& parent, bool isRoot)
    {
        if (!object.ActiveSelf() || object.IsDestroyed()) return;
        Frame f = parent;
        if (!isRoot) f.matrix = parent.matrix * LocalMatrix(object);
        const RectTransform* rect = object.GetComponent<RectTransform>();
        const UiParts parts = rect ? rect->Parts() : UiParts::Find(object);
        for (std::uint8_t i = 0; i < parts.groupCount; ++i)
            if (PanelGroup* g = Usable(parts.groups[i])) f.alpha *= g->Alpha();
        if (f.alpha <= 0.002f) return; // nothing below can show
        f.rect = rect ? rect->RectIn(parent.rect) : UiRect{};
        const Placement place = Place(f.matrix);
        if (BlurEffect* blur = Usable(parts.blur)) f.blur = std::max(f.blur, blur->Radius() * place.scale.y);
        if (Button* button = Usable(parts.button)) button->ApplyTint();

        if (rect) {
            const UiRect& r = f.rect;
            for (std::uint8_t i = 0; i < parts.graphicCount; ++i) {
                Graphic* g = Usable(parts.graphics[i]);
                if (!g) continue;
                DrawBlurred(f, place, [&](glm::vec2 offset, float alphaScale) {
                    DrawGraphic(*g, place, r, offset, f.alpha * alphaScale);
                });
            }
            if (InputField* field = Usable(parts.field); field && field->IsFocused()) DrawCaret(*field);
        }

        bool pushedClip = false;
        if (ScrollView* scroll = Usable(parts.scroll); scroll && scroll->ClipContent() && rect) {
            ClipTo(f);
            list_->PushClipRect(ToImGui({f.clip.min.x, f.clip.max.y}), ToImGui({f.clip.max.x, f.clip.min.y}), true);
            pushedClip = true;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawObject(object.Child(i), f, false);
        if (pushedClip) list_->PopClipRect();
    }

    // A blurred graphic is drawn as layered copies around its place; each later copy at a lower
    // alpha, so overlapping copies average their colours and the edges soften.
    template <class F>
    void DrawBlurred(const Frame& f, const Placement& place, F&& drawOnce)
    {
        (void)place;
        if (f.blur < 0.5f) {
            drawOnce(glm::vec2(0.0f), 1.0f);
            return;
        }
        constexpr int kRing = 8;
        int copy = 0;
        const auto layer = [&](glm::vec2 offset) {
            drawOnce(offset, 1.0f / static_cast<float>(copy + 1));
            ++copy;
        };
        layer(glm::vec2(0.0f));
        for (float radius : {f.blur * 0.5f, f.blur}) {
            for (int i = 0; i < kRing; ++i) {
                const float a = 6.2831853f * (static_cast<float>(i) + (radius < f.blur ? 0.5f : 0.0f)) / kRing;
                layer(glm::vec2(std::cos(a), std::sin(a)) * radius);
            }
        }
    }

    void DrawGraphic(const Graphic& g, const Placement& place, const UiRect& r, glm::vec2 offset, float alpha)
    {
        glm::vec4 color = g.Color() * g.Tint();
        color.a *= alpha;
        if (color.a <= 0.002f) return;
        const int start = list_->VtxBuffer.Size;
        UiRect box = Box(place, r);
        box.min += offset;
        box.max += offset;
        if (g.Kind() == GraphicKind::Image) {
            const auto* image = static_cast<const Image*>(&g);
            const Sprite& sprite = image->GetSprite();
            if (image->PreserveAspect()) box = FitAspect(box, sprite.aspect);
            SpritePainter::Draw(*list_, sprite, ToImGui({box.min.x, box.max.y}), ToImGui({box.max.x, box.min.y}), color,
                                (place.scale.x + place.scale.y) * 0.5f);
        } else if (g.Kind() == GraphicKind::RawImage) {
            const auto* raw = static_cast<const RawImage*>(&g);
            const UiTexture& texture = raw->Texture();
            if (!texture.IsValid()) return;
            if (raw->PreserveAspect() && texture.width > 0 && texture.height > 0)
                box = FitAspect(box, {static_cast<float>(texture.width), static_cast<float>(texture.height)});
            const glm::vec4 uv = raw->UvRect();
            list_->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture.id)),
                            ToImGui({box.min.x, box.max.y}), ToImGui({box.max.x, box.min.y}), ImVec2(uv.x, uv.y),
                            ImVec2(uv.z, uv.w), Pack(color));
        } else {
            const auto* label = static_cast<const TextLabel*>(&g);
            if (HiddenByNativeEditor(*label)) return;
            DrawText(*label, place, r, offset, color, alpha);
        }
        Turn(place, start);
    }

    static UiRect FitAspect(const UiRect& box, glm::vec2 aspect)
    {
        if (aspect.x <= 0.0f || aspect.y <= 0.0f) return box;
        const glm::vec2 size = box.Size();
        const float scale = std::min(size.x / aspect.x, size.y / aspect.y);
        const glm::vec2 fitted = aspect * scale;
        const glm::vec2 lo = box.min + (size - fitted) * 0.5f;
        return {lo, lo + fitted};
    }

    void DrawText(const TextLabel& label, const Placement& place, const UiRect& r, glm::vec2 offset, glm::vec4 color,
                  float alpha)
    {
        if (label.Text().empty()) return;
        const float size = label.DrawnFontSize();
        TextLayout::Break(label.Text(), size, label.Bold(), label.Wrap() ? r.Width() : 0.0f, lines_);
        ImFont* font = UiFontAtlas::Face(label.Bold());
        const float pixelSize = size * place.scale.y;
        if (pixelSize < 1.0f) return;
        const glm::vec2 align = AlignmentFactors(label.GetAlignment());
        const float blockHeight = size * static_cast<float>(lines_.size());
        const float top = r.max.y - (r.Height() - blockHeight) * (1.0f - align.y);
        const char* text = label.Text().c_str();
        const auto drawLines = [&](glm::vec2 shift, ImU32 col) {
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                const TextLine& line = lines_[i];
                const glm::vec2 local(r.min.x + (r.Width() - line.width) * align.x, top - size * static_cast<float>(i));
                const glm::vec2 screen = place.pivot + local * place.scale + offset + shift;
                list_->AddText(font, pixelSize, ToImGui(screen), col, text + line.begin, text + line.end);
            }
        };
        if (label.HasOutline()) {
            glm::vec4 rim = label.OutlineColor();
            rim.a *= alpha * label.Color().a * label.Tint().a;
            const ImU32 packed = Pack(rim);
            const float w = label.OutlineWidth();
            constexpr float kDiagonal = 0.7071f;
            for (const glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1),
                                        glm::vec2(kDiagonal, kDiagonal), glm::vec2(-kDiagonal, kDiagonal),
                                        glm::vec2(kDiagonal, -kDiagonal), glm::vec2(-kDiagonal, -kDiagonal)})
                drawLines(dir * w * place.scale, packed);
        }
        if (label.HasShadow()) {
            glm::vec4 shadow = label.ShadowColor();
            shadow.a *= alpha * label.Color().a * label.Tint().a; // fades with the text, not only its panels
            drawLines(label.ShadowOffset() * place.scale, Pack(shadow));
        }
        drawLines(glm::vec2(0.0f), Pack(color));
    }

    void DrawCaret(const InputField& field)
    {
        if (owner_.NativeTextEditing()) return;
        const TextLabel* label = field.TextComponent();
        const RectTransform* rect = label ? label->GetComponent<RectTransform>() : nullptr;
        if (!label || !rect) return;
        if (std::fmod(scene_.Time().UnscaledTime(), 1.06) > 0.53) return;
        const float size = label->DrawnFontSize();
        const UiRect r = rect->Rect();
        TextLayout::Break(label->Text(), size, label->Bold(), label->Wrap() ? r.Width() : 0.0f, lines_);
        const glm::vec2 align = AlignmentFactors(label->GetAlignment());
        const float blockHeight = size * static_cast<float>(lines_.size());
        const float top = r.max.y - (r.Height() - blockHeight) * (1.0f - align.y);
        const TextLine& last = lines_.back();
        const float x = r.min.x + (r.Width() - last.width) * align.x + last.width;
        const float lineTop = top - size * static_cast<float>(lines_.size() - 1);
        const glm::mat4 m = rect->LocalToScreen();
        const glm::vec2 a(m * glm::vec4(x + 2.0f, lineTop - size * 0.1f, 0, 1));
        const glm::vec2 b(m * glm::vec4(x + 2.0f, lineTop - size * 0.9f, 0, 1));
        glm::vec4 color = label->Color();
        color.a *= PanelGroup::EffectiveAlpha(label->Object());
        list_->AddLine(ToImGui(a), ToImGui(b), Pack(color),
                       std::max(1.5f, size * 0.06f * glm::length(glm::vec2(m[1]))));
    }

    bool HiddenByNativeEditor(const TextLabel& label) const
    {
        const InputField* field = focused_.Get();
        return owner_.NativeTextEditing() && field && field->TextComponent() == &label;
    }

    // The window seam of input fields: an ImGui text box over the focused field.
    void DrawNativeEditor()
    {
        InputField* field = focused_.Get();
        const RectTransform* rect = field ? field->GetComponent<RectTransform>() : nullptr;
        if (!field || !rect) return;
        const UiRect box = rect->ScreenRect();
        const TextLabel* label = field->TextComponent();
        const float pixelSize =
            label ? label->DrawnFontSize() *
                        glm::length(glm::vec2(label->GetComponent<RectTransform>()->LocalToScreen()[1]))
                  : 24.0f;
        ImGui::SetNextWindowPos(ToImGui({box.min.x, box.max.y}));
        ImGui::SetNextWindowSize(ImVec2(box.Width(), box.Height()));
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        if (ImGui::Begin("##kick-input-field", nullptr, flags)) {
            ImFont* font = UiFontAtlas::Face(label && label->Bold());
            ImGui::PushFont(font);
            ImGui::SetWindowFontScale(pixelSize / std::max(1.0f, font->FontSize));
            if (label)
                ImGui::PushStyleColor(ImGuiCol_Text,
                                      ImVec4(label->Color().r, label->Color().g, label->Color().b, 1.0f));
            ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0, 0, 0, 0));
            ImGui::SetNextItemWidth(box.Width());
            if (!nativeEditorWasShown_) ImGui::SetKeyboardFocusHere();
            std::strncpy(editBuffer_, field->Text().c_str(), sizeof editBuffer_ - 1);
            editBuffer_[sizeof editBuffer_ - 1] = '\0';
            if (ImGui::InputText("##text", editBuffer_, sizeof editBuffer_)) field->ReplaceText(editBuffer_);
            ImGui::PopStyleColor(label ? 2 : 1);
            ImGui::SetWindowFontScale(1.0f);
            ImGui::PopFont();
        }
        ImGui::End();
        ImGui::PopStyleVar();
        nativeEditorShown_ = true;
    }

    UiSystem& owner_;
    Scene& scene_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<Pick> picks_;
    std::vector<Button*> buttons_;
    std::vector<ScrollView*> scrollViews_;
    std::vector<TextLine> lines_;
    Handle<Button> pressButton_;
    Handle<InputField> pressField_;
    Handle<ScrollView> pressScroll_;
    Handle<InputField> focused_;
    Handle<SceneObject> focus_;
    std::vector<SceneObject*> selectables_; // buttons and fields, in tree order
    std::vector<SceneObject*> focusable_;
    InputActions actions_;
    bool pauseOnFocusLoss_ = false;
    glm::vec2 pressPoint_{0.0f};
    bool pressActive_ = false;
    bool dragging_ = false;
    bool nativeEditorShown_ = false;
    bool nativeEditorWasShown_ = false;
    std::size_t vertexCount_ = 0;
    ImDrawList* list_ = nullptr;
    float screenHeight_ = 0.0f;
    char editBuffer_[512] = {};

    friend class UiSystem;
};

UiSystem::UiSystem(Scene& scene) : impl_(std::make_unique<Impl>(*this, scene)), sprites_(SpriteLibrary::WithBuiltIns())
{
    TweenSystem::Of(scene);
    for (Canvas* c : scene.FindObjectsOfType<Canvas>(true)) impl_->Register(*c);
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Find(const Scene& scene) { return scene.GetSystem<UiSystem>(); }

void UiSystem::RegisterCanvas(Canvas& canvas) { impl_->Register(canvas); }
void UiSystem::UnregisterCanvas(Canvas& canvas) { impl_->Unregister(canvas); }

void UiSystem::UpdateLayout() { impl_->UpdateLayout(); }

SceneObject* UiSystem::Raycast(glm::vec2 screenPoint)
{
    impl_->UpdateLayout();
    impl_->BuildPicks();
    return impl_->RaycastPicks(screenPoint);
}

InputField* UiSystem::FocusedField() const { return impl_->focused_.Get(); }

InputActions& UiSystem::Actions() { return impl_->actions_; }
const InputActions& UiSystem::Actions() const { return impl_->actions_; }
SceneObject* UiSystem::FocusedObject() const { return impl_->focus_.Get(); }

Button* UiSystem::FocusedButton() const
{
    SceneObject* focus = impl_->focus_.Get();
    return focus ? EnabledOn<Button>(*focus) : nullptr;
}

void UiSystem::SetFocusedObject(SceneObject* object) { impl_->focus_ = object; }

void UiSystem::SetFocusedField(InputField* field)
{
    InputField* current = impl_->focused_.Get();
    if (current == field) return;
    impl_->focused_.Reset();
    if (current) current->SetFocusedState(false);
    if (field) {
        impl_->focused_ = field;
        field->SetFocusedState(true);
    }
    impl_->nativeEditorWasShown_ = false;
}

std::size_t UiSystem::LastDrawVertexCount() const { return impl_->vertexCount_; }

void UiSystem::ProcessInput()
{
    impl_->UpdateLayout();
    impl_->BuildPicks();
    impl_->actions_.Update(GetSceneInput());
    impl_->ProcessPointer();
    const bool fieldWasFocused = impl_->focused_.Get() != nullptr;
    impl_->ProcessKeys();
    impl_->ProcessActions(fieldWasFocused);
    impl_->StepScrollViews();
}

void UiSystem::DrawUi()
{
    impl_->UpdateLayout();
    impl_->Draw();
    impl_->nativeEditorWasShown_ = impl_->nativeEditorShown_; // focus the ImGui box on its first frame only
}

void UiSystem::Shutdown()
{
    impl_->canvases_.clear();
    impl_->sorted_.clear();
    impl_->picks_.clear();
    impl_->buttons_.clear();
    impl_->selectables_.clear();
    impl_->focusable_.clear();
    impl_->scrollViews_.clear();
}

WidgetProbe UiSystem::FindWidget(std::string_view nameOrPath)
{
    impl_->UpdateLayout();
    impl_->BuildPicks();
    std::vector<std::string_view> path;
    for (std::size_t begin = 0; begin <= nameOrPath.size();) {
        const std::size_t slash = nameOrPath.find('/', begin);
        const std::size_t end = slash == std::string_view::npos ? nameOrPath.size() : slash;
        if (end > begin) path.push_back(nameOrPath.substr(begin, end - begin));
        if (slash == std::string_view::npos) break;
        begin = slash + 1;
    }
    WidgetProbe best;
    if (path.empty()) return best;
    int bestRank = -1;
    const auto matchesPath = [&](const SceneObject& o) {
        const SceneObject* at = &o;
        for (std::size_t i = path.size(); i-- > 0; at = at->Parent())
            if (!at || at->Name() != path[i]) return false;
        return true;
    };
    const auto consider = [&](SceneObject& o) {
        const RectTransform* rect = o.GetComponent<RectTransform>();
        if (!rect || !matchesPath(o)) return;
        WidgetProbe probe;
        probe.found = true;
        probe.object = &o;
        probe.center = rect->ScreenCenter();
        const glm::vec2 screen(static_cast<float>(GetSceneInput().ScreenWidth()),
                               static_cast<float>(GetSceneInput().ScreenHeight()));
        const UiRect box = rect->ScreenRect();
        const bool onScreen = box.max.x > 0 && box.max.y > 0 && box.min.x < screen.x && box.min.y < screen.y;
        probe.visible = o.ActiveInHierarchy() && onScreen && PanelGroup::EffectiveAlpha(o) > 0.01f;
        SceneObject* hit = o.ActiveInHierarchy() ? impl_->RaycastPicks(probe.center) : nullptr;
        probe.hitTestable = hit && (IsDescendant(hit, &o) || IsDescendant(&o, hit));
        if (probe.hitTestable && PanelGroup::GroupsAllowInteraction(*hit)) {
            if (SceneObject* handler = ClickHandlerObject(hit)) {
                const Button* b = EnabledOn<Button>(*handler);
                const InputField* f = EnabledOn<InputField>(*handler);
                probe.interactable = (b && b->IsInteractable()) || (f && f->IsInteractable());
            }
        }
        const int rank = probe.hitTestable ? 2 : (probe.visible ? 1 : 0);
        if (rank > bestRank) {
            bestRank = rank;
            best = probe;
        }
    };
    Scene& scene = impl_->GetScene();
    std::vector<SceneObject*> stack;
    for (std::size_t i = scene.RootCount(); i-- > 0;) stack.push_back(&scene.Root(i));
    while (!stack.empty() && bestRank < 2) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->IsDestroyed()) continue;
        if (o->Name() == path.back()) consider(*o);
        for (std::size_t i = o->ChildCount(); i-- > 0;) stack.push_back(&o->Child(i));
    }
    return best;
}

Input& UiSystem::GetSceneInput() { return impl_->GetScene().GetInput(); }

} // namespace Engine::UI
