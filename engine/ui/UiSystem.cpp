/*
 * Runs the scene's UI by passing each call on to an Impl that owns the picker, pointer router,
 * focus navigator, text editor and painter. Layout comes first in every pass, because it also
 * refills the sorted canvas list that picking and drawing read. Picks are then rebuilt from that
 * list, and pointer, keys and actions work on those picks. The look-ups by point and by name
 * repeat the same layout and picking steps, so they can be called outside the input stage.
 */
#include "engine/ui/UiSystem.h"

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/InputActions.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/NativeTextEditor.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiPicker.h"
#include "engine/ui/UiTree.h"

namespace Engine::UI {

using namespace detail;

// The system's parts, and the canvases and focused field they share.
class UiSystem::Impl {
public:
    // The owner is still being constructed here and its impl_ is not yet set, so the parts'
    // constructors must not call back into it.
    explicit Impl(UiSystem& owner, Scene& scene)
        : scene_(scene), pointer_(owner, scene, picker_, editor_), navigator_(owner, scene, picker_),
          painter_(owner, scene, editor_)
    {}

    Scene& GetScene() { return scene_; }

    // A canvas already listed is ignored, which lets the constructor's scan and a canvas's own
    // announcement overlap without laying it out or drawing it twice.
    void Register(Canvas& canvas)
    {
        for (const auto& c : canvases_)
            if (c.Get() == &canvas) return;
        canvases_.emplace_back(canvas);
    }

    void Unregister(Canvas& canvas)
    {
        // Handles whose canvas is gone are dropped in the same sweep, so the list does not gather
        // dead entries.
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
        // An insertion sort that swaps only on a strictly greater order, so equal canvases keep
        // their registration order: orders 5, 0, 5 become 0, 5, 5 with the two fives in their
        // first sequence.
        for (std::size_t i = 1; i < sorted_.size(); ++i)
            for (std::size_t j = i; j > 0 && sorted_[j - 1]->SortOrder() > sorted_[j]->SortOrder(); --j)
                std::swap(sorted_[j - 1], sorted_[j]);
    }

    // Must run before BuildPicks and Draw, which use sorted_ as they find it and do not sort
    // again.
    void UpdateLayout()
    {
        SortCanvases();
        for (Canvas* c : sorted_) LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(c->Object()));
    }

    void BuildPicks() { picker_.BuildPicks(sorted_); }
    SceneObject* RaycastPicks(glm::vec2 point) const { return picker_.RaycastPicks(point); }
    void ProcessPointer() { pointer_.ProcessPointer(); }
    void ProcessKeys() { pointer_.ProcessKeys(); }
    void ProcessActions(bool fieldWasFocused) { navigator_.ProcessActions(actions_, fieldWasFocused); }
    void StepScrollViews() { pointer_.StepScrollViews(); }
    void Draw() { painter_.Draw(sorted_, navigator_.Focus(), actions_.LastDevice()); }

    Scene& scene_;
    std::vector<Handle<Canvas>> canvases_;
    // Raw pointers, good only until a canvas is destroyed; SortCanvases refills them from the
    // handles.
    std::vector<Canvas*> sorted_;
    // Members are built in declaration order, so picker_ and editor_ must stay above the parts
    // whose constructors take them by reference.
    UiPicker picker_;
    NativeTextEditor editor_;
    PointerRouter pointer_;
    FocusNavigator navigator_;
    UiPainter painter_;
    Handle<InputField> focused_;
    InputActions actions_;
};

UiSystem::UiSystem(Scene& scene) : impl_(std::make_unique<Impl>(*this, scene)), sprites_(SpriteLibrary::WithBuiltIns())
{
    TweenSystem::Of(scene);
    // Canvases already in the scene are picked up here, since they may have been created before
    // there was a system to announce themselves to.
    for (Canvas* c : scene.FindObjectsOfType<Canvas>(true)) impl_->Register(*c);
}

// Defined here because unique_ptr needs the complete Impl type to delete it.
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Find(const Scene& scene) { return scene.GetSystem<UiSystem>(); }

void UiSystem::RegisterCanvas(Canvas& canvas) { impl_->Register(canvas); }
void UiSystem::UnregisterCanvas(Canvas& canvas) { impl_->Unregister(canvas); }

void UiSystem::UpdateLayout() { impl_->UpdateLayout(); }

// Answers for the tree as it is now, not as it was at the last input stage, at the cost of a full
// layout and pick walk on each call.
SceneObject* UiSystem::Raycast(glm::vec2 screenPoint)
{
    impl_->UpdateLayout();
    impl_->BuildPicks();
    return impl_->RaycastPicks(screenPoint);
}

InputField* UiSystem::FocusedField() const { return impl_->focused_.Get(); }

InputActions& UiSystem::Actions() { return impl_->actions_; }
const InputActions& UiSystem::Actions() const { return impl_->actions_; }
SceneObject* UiSystem::FocusedObject() const { return impl_->navigator_.Focus(); }

void UiSystem::SetFocusedField(InputField* field)
{
    InputField* current = impl_->focused_.Get();
    if (current == field) return;
    // The old field is released before it is told, and the new one stored before it is told, so
    // code reached from SetFocusedState never finds the old field still focused.
    impl_->focused_.Reset();
    if (current) current->SetFocusedState(false);
    if (field) {
        impl_->focused_ = field;
        field->SetFocusedState(true);
    }
    impl_->editor_.Restart();
}

std::size_t UiSystem::LastDrawVertexCount() const { return impl_->painter_.VertexCount(); }

void UiSystem::ProcessInput()
{
    impl_->UpdateLayout();
    impl_->BuildPicks();
    impl_->actions_.Update(GetSceneInput());
    impl_->ProcessPointer();
    // Taken after the pointer, so a click that focuses a field counts, and before the keys, so
    // ProcessActions still learns that a field had the focus even if a key ends it.
    const bool fieldWasFocused = impl_->focused_.Get() != nullptr;
    impl_->ProcessKeys();
    impl_->ProcessActions(fieldWasFocused);
    impl_->StepScrollViews();
}

void UiSystem::DrawUi()
{
    impl_->UpdateLayout();
    impl_->Draw();
    impl_->editor_.EndFrame();
}

void UiSystem::Shutdown()
{
    // The sorted list and the picks hold plain pointers into the scene, so they are emptied along
    // with the handles.
    impl_->canvases_.clear();
    impl_->sorted_.clear();
    impl_->picker_.Clear();
    impl_->navigator_.Clear();
}

// Walks the scene depth first in tree order, ranks each object that matches the path, and keeps
// the best probe.
WidgetProbe UiSystem::FindWidget(std::string_view nameOrPath)
{
    impl_->UpdateLayout();
    impl_->BuildPicks();
    std::vector<std::string_view> path;
    // Empty parts are skipped, so "/MainMenu//Play/" gives MainMenu and Play. The parts are views
    // into nameOrPath, not copies.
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
    // Compares from the last name upwards through direct parents, with no gaps: "MainMenu/Play"
    // matches Canvas/MainMenu/Play but not MainMenu/Panel/Play.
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
        // A box that merely touches a screen edge is off screen: at a width of 1920, one starting
        // at x = 1920 does not count.
        const bool onScreen = box.max.x > 0 && box.max.y > 0 && box.min.x < screen.x && box.min.y < screen.y;
        probe.visible = o.ActiveInHierarchy() && onScreen && PanelGroup::EffectiveAlpha(o) > 0.01f;
        SceneObject* hit = o.ActiveInHierarchy() ? impl_->RaycastPicks(probe.center) : nullptr;
        // The ray may stop at a child, such as a label inside a button, or at an ancestor, as when
        // the label itself is probed but the button's graphic takes the ray. Both count as
        // reaching the object.
        probe.hitTestable = hit && (IsDescendant(hit, &o) || IsDescendant(&o, hit));
        if (probe.hitTestable && PanelGroup::GroupsAllowInteraction(*hit)) {
            // The handler is sought from the object hit, not the one probed, because that is where
            // a click would go.
            if (SceneObject* handler = ClickHandlerObject(hit)) {
                const Button* b = EnabledOn<Button>(*handler);
                const InputField* f = EnabledOn<InputField>(*handler);
                probe.interactable = (b && b->IsInteractable()) || (f && f->IsInteractable());
            }
        }
        // Starting from -1, even a rank 0 match is recorded, and the strict comparison keeps the
        // earliest of equals: ranks 0, 1, 1 return the second object.
        const int rank = probe.hitTestable ? 2 : (probe.visible ? 1 : 0);
        if (rank > bestRank) {
            bestRank = rank;
            best = probe;
        }
    };
    Scene& scene = impl_->GetScene();
    std::vector<SceneObject*> stack;
    // Pushed in reverse so that the first root, and below the first child, is popped first. The
    // walk ends at rank 2, which nothing can beat.
    for (std::size_t i = scene.RootCount(); i-- > 0;) stack.push_back(&scene.Root(i));
    while (!stack.empty() && bestRank < 2) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping a destroyed object also skips its whole subtree, as its children are never
        // pushed.
        if (o->IsDestroyed()) continue;
        if (o->Name() == path.back()) consider(*o);
        for (std::size_t i = o->ChildCount(); i-- > 0;) stack.push_back(&o->Child(i));
    }
    return best;
}

Input& UiSystem::GetSceneInput() { return impl_->GetScene().GetInput(); }

} // namespace Engine::UI
