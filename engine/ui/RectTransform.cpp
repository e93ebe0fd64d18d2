/*
 * Computes UI rectangles from anchors, pivot and size, and keeps each object's Transform in step
 * with them. The anchored position is the stored value and the Transform's x and y are a written
 * copy; lastWritten_ remembers that copy, so a move made by other code shows up as a difference.
 * The setters therefore adopt such a move first, then change their fields, then sync. Geometry
 * queries walk the parent chain afresh up to the root canvas; only the component lookup is cached,
 * by generation.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {
namespace {

// A null, destroyed or nested canvas gives nullptr, so its object is then handled as an ordinary
// rectangle.
Canvas* RootCanvasAmong(Canvas* canvas)
{
    return canvas && !canvas->IsDestroyed() && canvas->IsRoot() ? canvas : nullptr;
}

Canvas* RootCanvasOn(const SceneObject& object)
{
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return RootCanvasAmong(rect ? rect->Parts().canvas : object.GetComponent<Canvas>());
}

// Canvas space has its origin at the screen centre. With a 1920x1080 screen and scale 2, canvas
// point (100, 50) lands on pixel (1160, 640).
glm::mat4 CanvasMatrix(const Canvas& canvas)
{
    const glm::vec2 screen = canvas.ScreenSize();
    const float s = canvas.ScaleFactor();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(screen * 0.5f, 0.0f));
    return glm::scale(m, glm::vec3(s, s, 1.0f));
}

// Own space of `object` to screen pixels, through rectangles, plain transforms and the canvas.
glm::mat4 ScreenMatrixOf(const SceneObject& object)
{
    // The recursion ends at the root canvas, so transforms above it have no effect. Without a
    // canvas it runs to the top of the scene and starts from the identity.
    if (const Canvas* canvas = RootCanvasOn(object)) return CanvasMatrix(*canvas);
    const glm::mat4 parent = object.Parent() ? ScreenMatrixOf(*object.Parent()) : glm::mat4(1.0f);
    const Transform& t = object.GetTransform();
    glm::vec3 position = t.LocalPosition();
    // The rectangle computes its position from the current parent, so the matrix is right even
    // when the Transform has not been synced yet.
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) position = rect->LocalPosition();
    glm::mat4 local = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(t.LocalRotation());
    return parent * glm::scale(local, t.LocalScale());
}

} // namespace

const UiParts& RectTransform::Parts() const
{
    // The lookup is repeated only when the generation has moved on; a later refresh overwrites
    // parts_, to which the returned reference points.
    if (partsGeneration_ != UiPartsGeneration::Current()) {
        parts_ = UiParts::Find(Object());
        partsGeneration_ = UiPartsGeneration::Current();
    }
    return parts_;
}

UiParts RectTransform::PartsOf(const SceneObject& object)
{
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // Without a RectTransform there is no cache, and the object is searched on each call.
    return rect ? rect->Parts() : UiParts::Find(object);
}

RectTransform& RectTransform::Of(SceneObject& object)
{
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(glm::vec2 anchor)
{
    AdoptExternalMove();
    anchorMin_ = anchor;
    SyncTransform();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor)
{
    AdoptExternalMove();
    anchorMax_ = anchor;
    SyncTransform();
}

// The anchored position is kept, so new anchors move the rectangle. In a parent from -100 to 100,
// going from anchors 0.5 to 0 with an anchored x of 10 takes the local x from 10 to -90.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    AdoptExternalMove();
    anchorMin_ = min;
    anchorMax_ = max;
    SyncTransform();
}

void RectTransform::SetPivot(glm::vec2 pivot)
{
    AdoptExternalMove();
    pivot_ = pivot;
    SyncTransform();
}

// Although const, this may update the mutable anchored position when the Transform was moved
// directly.
glm::vec2 RectTransform::AnchoredPosition() const
{
    AdoptExternalMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position)
{
    // Must come before the assignment: otherwise SyncTransform would find the outside move itself
    // and overwrite the new value with it.
    AdoptExternalMove();
    anchoredPosition_ = position;
    SyncTransform();
}

void RectTransform::SetAnchoredX(float x)
{
    // Adopting first also keeps the y of an outside move, as only x is replaced.
    AdoptExternalMove();
    anchoredPosition_.x = x;
    SyncTransform();
}

void RectTransform::SetAnchoredY(float y)
{
    AdoptExternalMove();
    anchoredPosition_.y = y;
    SyncTransform();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta)
{
    AdoptExternalMove();
    sizeDelta_ = sizeDelta;
    SyncTransform();
}

void RectTransform::SetSize(glm::vec2 size)
{
    const glm::vec2 parent = ParentRectInParentSpace().Size();
    // The part given by the anchors is taken off. In a parent 400 wide with anchors 0 and 1, a
    // width of 300 gives a sizeDelta of -100; with equal anchors sizeDelta is the size itself.
    SetSizeDelta(size - parent * (anchorMax_ - anchorMin_));
}

void RectTransform::SetWidth(float width) { SetSize({width, Size().y}); }
void RectTransform::SetHeight(float height) { SetSize({Size().x, height}); }

void RectTransform::Stretch()
{
    AdoptExternalMove();
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    pivot_ = glm::vec2(0.5f);
    sizeDelta_ = glm::vec2(0.0f);
    anchoredPosition_ = glm::vec2(0.0f);
    SyncTransform();
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec2 anchoredPosition)
{
    AdoptExternalMove();
    anchorMin_ = anchor;
    // Equal anchors take the parent's size out of the sum, so sizeDelta below is the full size.
    anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = size;
    anchoredPosition_ = anchoredPosition;
    SyncTransform();
}

glm::vec3 RectTransform::LocalPosition() const
{
    if (OwnRootCanvas()) return GetTransform().LocalPosition();
    AdoptExternalMove();
    // Built from the current parent rectangle rather than read from the Transform, whose x and y
    // may lag behind a parent that changed size. Only z belongs to the Transform.
    return glm::vec3(AnchorReference() + anchoredPosition_, GetTransform().LocalPosition().z);
}

void RectTransform::SetLocalPosition(glm::vec3 position)
{
    if (OwnRootCanvas()) return; // the canvas places itself
    AdoptExternalMove();
    anchoredPosition_ = glm::vec2(position) - AnchorReference();
    Transform& t = GetTransform();
    // Only z is written here. Recording the result in lastWritten_ keeps SyncTransform from taking
    // this write for an outside move and undoing the anchored position set above.
    t.SetLocalPosition(glm::vec3(t.LocalPosition().x, t.LocalPosition().y, position.z));
    lastWritten_ = t.LocalPosition();
    SyncTransform();
}

glm::vec3 RectTransform::WorldPosition() const { return glm::vec3(LocalToScreen() * glm::vec4(0, 0, 0, 1)); }

void RectTransform::SetWorldPosition(glm::vec3 position)
{
    const SceneObject* parent = Object().Parent();
    const glm::mat4 parentMatrix = parent ? ScreenMatrixOf(*parent) : glm::mat4(1.0f);
    // Undoes the parent's matrix, which must be invertible, so no scale above may be zero. On a
    // root canvas's own rectangle the call has no effect.
    SetLocalPosition(glm::vec3(glm::inverse(parentMatrix) * glm::vec4(position, 1.0f)));
}

UiRect RectTransform::Rect() const
{
    if (OwnRootCanvas()) return RectIn({});
    return RectIn(ParentRectInParentSpace());
}

// A parent of 400x300, anchors 0 to 1 and a sizeDelta of (-20, -20) give 380x280; with pivot (0,
// 1) the result runs from (0, -280) to (380, 0). A root canvas ignores the parent, anchors and
// pivot_, and is centred on its origin.
UiRect RectTransform::RectIn(const UiRect& parentRect) const
{
    glm::vec2 size;
    glm::vec2 pivot = pivot_;
    if (const Canvas* canvas = OwnRootCanvas()) {
        size = canvas->Size();
        pivot = glm::vec2(0.5f);
    } else {
        size = parentRect.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    }
    return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const
{
    const UiRect r = Rect();
    const glm::mat4 m = LocalToScreen();
    const auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.min.x, r.min.y), at(r.min.x, r.max.y), at(r.max.x, r.max.y), at(r.max.x, r.min.y)};
}

UiRect RectTransform::ScreenRect() const
{
    const auto corners = GetWorldCorners();
    // Starts from a real corner and grows, since rotation can make any corner the extreme one. At
    // scale 1, a 100x100 square turned by 45 degrees gives a box about 141 wide.
    UiRect box{glm::vec2(corners[0]), glm::vec2(corners[0])};
    for (const glm::vec3& c : corners) {
        box.min = glm::min(box.min, glm::vec2(c));
        box.max = glm::max(box.max, glm::vec2(c));
    }
    return box;
}

glm::vec2 RectTransform::ScreenCenter() const
{
    const auto c = GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their midpoint is the centre under rotation too; this
    // relies on the order in GetWorldCorners.
    return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const
{
    // The point is brought into the rectangle's own space, where a rotated rectangle is
    // axis-aligned again; testing against ScreenRect would also accept points outside its edges.
    const glm::mat4 inverse = glm::inverse(LocalToScreen());
    const glm::vec2 local(inverse * glm::vec4(point, 0.0f, 1.0f));
    return Rect().Contains(local);
}

glm::mat4 RectTransform::LocalToScreen() const { return ScreenMatrixOf(Object()); }

Canvas* RectTransform::OwnRootCanvas() const { return RootCanvasAmong(Parts().canvas); }

RectTransform* RectTransform::ParentRect() const
{
    // Only the direct parent is asked. A plain object in between gives nullptr, and the anchors
    // then work on a default UiRect.
    const SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const
{
    // Starts at this object, so the rectangle of a root canvas finds its own canvas.
    for (const SceneObject* o = &Object(); o; o = o->Parent())
        if (Canvas* c = RootCanvasOn(*o)) return c;
    return nullptr;
}

UiRect RectTransform::ParentRectInParentSpace() const
{
    const RectTransform* parent = ParentRect();
    return parent ? parent->Rect() : UiRect{};
}

glm::vec2 RectTransform::AnchorReference() const { return AnchorReferenceIn(ParentRectInParentSpace()); }

// In a parent from -200 to 200 with anchors 0.25 and 0.75, the anchor points are -100 and 100;
// pivot 0 gives -100, pivot 0.5 gives 0 and pivot 1 gives 100.
glm::vec2 RectTransform::AnchorReferenceIn(const UiRect& p) const
{
    const glm::vec2 minPoint = p.min + p.Size() * anchorMin_;
    const glm::vec2 maxPoint = p.min + p.Size() * anchorMax_;
    return minPoint + (maxPoint - minPoint) * pivot_;
}

void RectTransform::AdoptExternalMove() const
{
    // The cheap comparison comes first, so the parent chain is walked only after a real move.
    if (!written_ || GetTransform().LocalPosition() == lastWritten_) return;
    AdoptExternalMoveIn(ParentRectInParentSpace());
}

void RectTransform::AdoptExternalMoveIn(const UiRect& parentRect) const
{
    if (!written_) return;
    const glm::vec3 now = GetTransform().LocalPosition();
    if (now == lastWritten_) return;
    // With the reference at x 50 and the Transform moved to 80, the anchored x becomes 30.
    // Updating lastWritten_ makes each move count once.
    anchoredPosition_ = glm::vec2(now) - AnchorReferenceIn(parentRect);
    lastWritten_ = now;
}

void RectTransform::SyncCanvasTransform(const Canvas& canvas) const
{
    Transform& t = GetTransform();
    const glm::vec2 screen = canvas.ScreenSize();
    const float s = canvas.ScaleFactor();
    const glm::vec3 centre(screen * 0.5f, 0.0f);
    // A canvas with a parent is placed through SetPosition on each sync; one without is written
    // only when the centre has changed.
    if (Object().Parent())
        t.SetPosition(centre);
    else if (t.LocalPosition() != centre)
        t.SetLocalPosition(centre);
    if (t.LocalScale() != glm::vec3(s, s, 1.0f)) t.SetLocalScale(glm::vec3(s, s, 1.0f));
}

void RectTransform::SyncTransform() const
{
    if (const Canvas* canvas = OwnRootCanvas()) {
        SyncCanvasTransform(*canvas);
        return;
    }
    SyncTransformIn(ParentRectInParentSpace());
}

void RectTransform::SyncTransformIn(const UiRect& parentRect) const
{
    if (const Canvas* canvas = OwnRootCanvas()) {
        SyncCanvasTransform(*canvas);
        return;
    }
    Transform& t = GetTransform();
    // Comes before the target is computed; otherwise the write below would wipe out an outside
    // move.
    AdoptExternalMoveIn(parentRect);
    const glm::vec3 target(AnchorReferenceIn(parentRect) + anchoredPosition_, t.LocalPosition().z);
    if (t.LocalPosition() != target) t.SetLocalPosition(target);
    // Read back from the Transform, so the exact comparison in AdoptExternalMoveIn is made against
    // what it really holds.
    lastWritten_ = t.LocalPosition();
    written_ = true;
}

void RectTransform::SetLayoutPlacement(glm::vec2 anchor, glm::vec2 size, glm::vec2 anchoredPosition,
                                       const UiRect& parentRect)
{
    // Settles any outside move now, so the next sync does not adopt it over this placement. The
    // pivot stays as it was, and parentRect must be the parent's current rectangle.
    AdoptExternalMoveIn(parentRect);
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = anchoredPosition;
}

void RectTransform::Describe(nlohmann::json& out) const
{
    const glm::vec2 a = AnchoredPosition();
    const glm::vec2 size = Size();
    // The centre is in screen pixels, while the position and size are in canvas units.
    const glm::vec2 centre = ScreenCenter();
    out["anchoredPosition"] = {a.x, a.y};
    out["size"] = {size.x, size.y};
    out["anchorMin"] = {anchorMin_.x, anchorMin_.y};
    out["anchorMax"] = {anchorMax_.x, anchorMax_.y};
    out["pivot"] = {pivot_.x, pivot_.y};
    out["screenCenter"] = {centre.x, centre.y};
}

} // namespace Engine::UI
