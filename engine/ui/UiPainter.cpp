/*
 * Walks each canvas tree with a Frame that is copied at every level, so matrix, rectangle, alpha,
 * blur and clip pass from parent to child and never between siblings. Graphics are first laid out
 * axis-aligned in y-up screen pixels (Place, Box), emitted through ToImGui, then rotated in the
 * vertex buffer by Turn. Draw sets list_ and screenHeight_ before anything else uses them and
 * drops list_ at the end, so the drawing helpers work only from inside it. lines_ is a scratch
 * buffer that text and caret drawing each refill before reading.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <imgui.h>

#include "engine/core/Scene.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImGuiFrame.h"
#include "engine/ui/InputField.h"
#include "engine/ui/NativeTextEditor.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiFill.h"
#include "engine/ui/UiFontAtlas.h"
#include "engine/ui/UiSystem.h"

namespace Engine::UI {

using namespace detail;

namespace {

ImU32 Pack(glm::vec4 c)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

// Compared by value only, never dereferenced; it has to stay the same id the renderer checks for.
const ImTextureID kSolid = reinterpret_cast<ImTextureID>(kSolidFill);

// Shapes drawn between construction and destruction take the solid fill (no texture read).
class SolidFill {
public:
    // Push and pop must stay paired on ImGui's texture stack, so the guard has to outlive the draw
    // calls it covers and end before the next textured draw.
    explicit SolidFill(ImDrawList& list) : list_(list) { list_.PushTextureID(kSolid); }
    ~SolidFill() { list_.PopTextureID(); }
    SolidFill(const SolidFill&) = delete;
    SolidFill& operator=(const SolidFill&) = delete;

private:
    ImDrawList& list_;
};

} // namespace

UiPainter::UiPainter(UiSystem& owner, Scene& scene, NativeTextEditor& editor)
    : owner_(owner), scene_(scene), editor_(editor)
{}

void UiPainter::Draw(const std::vector<Canvas*>& sorted, SceneObject* focus, InputDevice lastDevice)
{
    // Reset before the headless return, so VertexCount() gives 0 when there is no frame rather
    // than the previous frame's figure.
    vertexCount_ = 0;
    editor_.BeginFrame();
    if (!ImGuiFrame::IsOpen()) return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    list_ = list;
    // Lines get their soft edges from geometry, not from the font atlas, so they fill solid too.
    list->Flags &= ~ImDrawListFlags_AntiAliasedLinesUseTex;
    screenHeight_ = static_cast<float>(scene_.GetInput().ScreenHeight());
    // The background list may already hold vertices from elsewhere; only the growth from here
    // counts.
    const int before = list->VtxBuffer.Size;
    for (Canvas* c : sorted) {
        Frame root;
        root.matrix = CanvasMatrix(*c);
        DrawObject(c->Object(), root, true);
    }
    DrawFocus(focus, lastDevice);
    vertexCount_ = static_cast<std::size_t>(list->VtxBuffer.Size - before);
    // Comes after the count, so whatever the native editor adds to the list is left out of
    // VertexCount().
    if (owner_.NativeTextEditing()) editor_.Draw(owner_.FocusedField(), screenHeight_);
    list_ = nullptr;
}

// Flips y between the UI's y-up pixels and ImGui's y-down ones: with a height of 1080, y = 100
// becomes 980. The flip is its own inverse, which Turn relies on.
ImVec2 UiPainter::ToImGui(glm::vec2 p) const { return ImVec2(p.x, screenHeight_ - p.y); }

// Splits a matrix into translation (column 3), axis lengths and unit axes. A quarter turn at scale
// 2 has the first column (0, 2), giving scale.x = 2 and axisX = (0, 1). Lengths are never
// negative, so a mirrored axis shows up in axisX or axisY and sets `turned`.
UiPainter::Placement UiPainter::Place(const glm::mat4& m)
{
    Placement p;
    p.pivot = glm::vec2(m[3]);
    p.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1]))};
    // A collapsed axis has no direction to normalise; the default axis avoids dividing by zero.
    p.axisX = p.scale.x > 1e-6f ? glm::vec2(m[0]) / p.scale.x : glm::vec2(1, 0);
    p.axisY = p.scale.y > 1e-6f ? glm::vec2(m[1]) / p.scale.y : glm::vec2(0, 1);
    p.turned = std::abs(p.axisX.x - 1.0f) > 1e-4f || std::abs(p.axisX.y) > 1e-4f || std::abs(p.axisY.x) > 1e-4f ||
               std::abs(p.axisY.y - 1.0f) > 1e-4f;
    return p;
}

// Scales and moves without turning. With pivot (400, 300) and scale 2, a rectangle from (-50, -20)
// to (50, 20) becomes (300, 260) to (500, 340).
UiRect UiPainter::Box(const Placement& p, const UiRect& r)
{
    return {p.pivot + r.min * p.scale, p.pivot + r.max * p.scale};
}

// Rotates the vertices from `start` to the end of the buffer about the pivot, so it must run right
// after the graphic is emitted and before anything else is appended. With axisX = (0, 1), a vertex
// 10 pixels right of the pivot ends up 10 above it. Clip rectangles are not touched.
void UiPainter::Turn(const Placement& p, int start) const
{
    if (!p.turned) return;
    for (int i = start; i < list_->VtxBuffer.Size; ++i) {
        ImDrawVert& v = list_->VtxBuffer[i];
        const glm::vec2 d = glm::vec2(v.pos.x, screenHeight_ - v.pos.y) - p.pivot;
        const glm::vec2 q = p.pivot + p.axisX * d.x + p.axisY * d.y;
        v.pos = ToImGui(q);
    }
}

void UiPainter::DrawObject(SceneObject& object, const Frame& parent, bool isRoot)
{
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    Frame f = parent;
    if (!isRoot) f.matrix = parent.matrix * LocalMatrix(object);
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // A RectTransform supplies its kept parts; an object without one is searched anew each time.
    const UiParts parts = rect ? rect->Parts() : UiParts::Find(object);
    for (std::uint8_t i = 0; i < parts.groupCount; ++i)
        if (PanelGroup* g = Usable(parts.groups[i])) f.alpha *= g->Alpha();
    if (f.alpha <= 0.002f) return; // nothing below can show
    f.rect = rect ? rect->RectIn(parent.rect) : UiRect{};
    const Placement place = Place(f.matrix);
    // The radius is converted to pixels here. Taking the maximum means a child can be blurrier
    // than its ancestors but never sharper.
    if (BlurEffect* blur = Usable(parts.blur)) f.blur = std::max(f.blur, blur->Radius() * place.scale.y);
    // Has to precede the loop below, where DrawGraphic reads each graphic's Tint().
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
        // The clip starts after this object's own graphics and caret, so it limits the children
        // only. The last argument makes ImGui intersect it with the enclosing clip, which keeps
        // nested scroll views inside the outer one.
        ClipTo(f);
        list_->PushClipRect(ToImGui({f.clip.min.x, f.clip.max.y}), ToImGui({f.clip.max.x, f.clip.min.y}), true);
        pushedClip = true;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawObject(object.Child(i), f, false);
    if (pushedClip) list_->PopClipRect();
}

// Fakes a blur by drawing the graphic 17 times: once in the centre, then eight copies on a ring at
// half the radius and eight at the full radius. Below half a pixel it draws one plain copy. The
// cost in vertices is therefore about 17 times that of a sharp graphic.
template <class F>
void UiPainter::DrawBlurred(const Frame& f, const Placement& place, F&& drawOnce)
{
    (void)place;
    if (f.blur < 0.5f) {
        drawOnce(glm::vec2(0.0f), 1.0f);
        return;
    }
    constexpr int kRing = 8;
    int copy = 0;
    const auto layer = [&](glm::vec2 offset) {
        // Alphas of 1, 1/2, 1/3 and so on keep a running average: each new copy scales the earlier
        // ones down to its own share, so where all copies of an opaque graphic overlap each weighs
        // 1/17. The opaque centre copy must come first for this to hold.
        drawOnce(offset, 1.0f / static_cast<float>(copy + 1));
        ++copy;
    };
    layer(glm::vec2(0.0f));
    for (float radius : {f.blur * 0.5f, f.blur}) {
        for (int i = 0; i < kRing; ++i) {
            // The inner ring is shifted by half a step (22.5 degrees), so its copies fall between
            // those of the outer ring.
            const float a = 6.2831853f * (static_cast<float>(i) + (radius < f.blur ? 0.5f : 0.0f)) / kRing;
            layer(glm::vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
}

// `color` gets the graphic's own alpha and the inherited one, while `alpha` stays the inherited
// part alone, because DrawText needs it separately for the outline and shadow.
void UiPainter::DrawGraphic(const Graphic& g, const Placement& place, const UiRect& r, glm::vec2 offset, float alpha)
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
        const SolidFill solid(*list_);
        // The top left in ImGui's terms is min.x with max.y, as y is flipped; the same swap recurs
        // for images and clips.
        SpritePainter::Draw(*list_, sprite, ToImGui({box.min.x, box.max.y}), ToImGui({box.max.x, box.min.y}), color,
                            (place.scale.x + place.scale.y) * 0.5f);
    } else if (g.Kind() == GraphicKind::RawImage) {
        const auto* raw = static_cast<const RawImage*>(&g);
        const UiTexture& texture = raw->Texture();
        if (!texture.IsValid()) return;
        if (raw->PreserveAspect() && texture.width > 0 && texture.height > 0)
            box = FitAspect(box, {static_cast<float>(texture.width), static_cast<float>(texture.height)});
        const glm::vec4 uv = raw->UvRect();
        // UvRect is used as two corners, (x, y) at the top left and (z, w) at the bottom right,
        // not as an origin and a size.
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

// Largest centred box of the given proportions inside `box`. Only the ratio matters: for a 200 x
// 100 box and aspect 1:1 the scale is 100, the result 100 x 100 with 50 free on either side. A
// zero or negative aspect leaves the box as it is.
UiRect UiPainter::FitAspect(const UiRect& box, glm::vec2 aspect)
{
    if (aspect.x <= 0.0f || aspect.y <= 0.0f) return box;
    const glm::vec2 size = box.Size();
    const float scale = std::min(size.x / aspect.x, size.y / aspect.y);
    const glm::vec2 fitted = aspect * scale;
    const glm::vec2 lo = box.min + (size - fitted) * 0.5f;
    return {lo, lo + fitted};
}

void UiPainter::DrawText(const TextLabel& label, const Placement& place, const UiRect& r, glm::vec2 offset,
                         glm::vec4 color, float alpha)
{
    if (label.Text().empty()) return;
    const float size = label.DrawnFontSize();
    // Lines are broken in canvas units with the same size that is drawn, so wrapping does not
    // depend on the screen scale.
    TextLayout::Break(label.Text(), size, label.Bold(), label.Wrap() ? r.Width() : 0.0f, lines_);
    ImFont* font = UiFontAtlas::Face(label.Bold());
    const float pixelSize = size * place.scale.y;
    if (pixelSize < 1.0f) return;
    const glm::vec2 align = AlignmentFactors(label.GetAlignment());
    const float blockHeight = size * static_cast<float>(lines_.size());
    // align.y = 1 puts the block at the top edge and 0 at the bottom. With a height of 100 and a
    // block of 40, 0.5 starts it 30 below the top.
    const float top = r.max.y - (r.Height() - blockHeight) * (1.0f - align.y);
    const char* text = label.Text().c_str();
    const auto drawLines = [&](glm::vec2 shift, ImU32 col) {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const TextLine& line = lines_[i];
            // A line wider than the rectangle gives a negative remainder, so centred text
            // overflows equally on both sides.
            const glm::vec2 local(r.min.x + (r.Width() - line.width) * align.x, top - size * static_cast<float>(i));
            const glm::vec2 screen = place.pivot + local * place.scale + offset + shift;
            list_->AddText(font, pixelSize, ToImGui(screen), col, text + line.begin, text + line.end);
        }
    };
    if (label.HasOutline()) {
        glm::vec4 rim = label.OutlineColor();
        // `alpha` lacks the label's own colour and tint alpha, so they are multiplied in to make
        // the rim fade with the text.
        rim.a *= alpha * label.Color().a * label.Tint().a;
        const ImU32 packed = Pack(rim);
        const float w = label.OutlineWidth();
        // cos 45°, so the diagonal copies lie as far out as the straight ones.
        constexpr float kDiagonal = 0.7071f;
        for (const glm::vec2 dir :
             {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1), glm::vec2(kDiagonal, kDiagonal),
              glm::vec2(-kDiagonal, kDiagonal), glm::vec2(kDiagonal, -kDiagonal), glm::vec2(-kDiagonal, -kDiagonal)})
            drawLines(dir * w * place.scale, packed);
    }
    if (label.HasShadow()) {
        glm::vec4 shadow = label.ShadowColor();
        shadow.a *= alpha * label.Color().a * label.Tint().a; // fades with the text, not only its panels
        drawLines(label.ShadowOffset() * place.scale, Pack(shadow));
    }
    drawLines(glm::vec2(0.0f), Pack(color));
}

void UiPainter::DrawCaret(const InputField& field)
{
    if (owner_.NativeTextEditing()) return;
    const TextLabel* label = field.TextComponent();
    const RectTransform* rect = label ? label->GetComponent<RectTransform>() : nullptr;
    if (!label || !rect) return;
    // Shown for the first 0.53 s of every 1.06 s.
    if (std::fmod(scene_.Time().UnscaledTime(), 1.06) > 0.53) return;
    const float size = label->DrawnFontSize();
    const UiRect r = rect->Rect();
    // lines_ may hold another label's lines by now, so they are broken again with the same inputs
    // as DrawText; the two must stay in step or the caret drifts from the text.
    TextLayout::Break(label->Text(), size, label->Bold(), label->Wrap() ? r.Width() : 0.0f, lines_);
    const glm::vec2 align = AlignmentFactors(label->GetAlignment());
    const float blockHeight = size * static_cast<float>(lines_.size());
    const float top = r.max.y - (r.Height() - blockHeight) * (1.0f - align.y);
    // The caret sits at the end of the text. This relies on Break leaving at least one line, even
    // for an empty text.
    const TextLine& last = lines_.back();
    const float x = r.min.x + (r.Width() - last.width) * align.x + last.width;
    const float lineTop = top - size * static_cast<float>(lines_.size() - 1);
    const glm::mat4 m = rect->LocalToScreen();
    // The end points go through the full matrix, rotation included, so no Turn follows. They span
    // 10% to 90% of the line's height.
    const glm::vec2 a(m * glm::vec4(x + 2.0f, lineTop - size * 0.1f, 0, 1));
    const glm::vec2 b(m * glm::vec4(x + 2.0f, lineTop - size * 0.9f, 0, 1));
    glm::vec4 color = label->Color();
    color.a *= PanelGroup::EffectiveAlpha(label->Object());
    const SolidFill solid(*list_);
    // 6% of the font size in pixels, but at least 1.5: size 36 at scale 1 gives 2.16.
    list_->AddLine(ToImGui(a), ToImGui(b), Pack(color), std::max(1.5f, size * 0.06f * glm::length(glm::vec2(m[1]))));
}

bool UiPainter::HiddenByNativeEditor(const TextLabel& label) const
{
    const InputField* field = owner_.FocusedField();
    return owner_.NativeTextEditing() && field && field->TextComponent() == &label;
}

// Runs after all canvases, when every scroll view's clip has been popped, so the ring lies on top
// and is not cut off by them.
void UiPainter::DrawFocus(SceneObject* focus, InputDevice lastDevice)
{
    if (!focus || lastDevice == InputDevice::Pointer || !focus->ActiveInHierarchy()) return;
    const RectTransform* rect = focus->GetComponent<RectTransform>();
    if (!rect) return;
    const UiRect box = rect->ScreenRect();
    const float grow = 6.0f;
    // 3.5% of the height with a floor of 3 pixels, which applies up to a height of about 85.
    const float thickness = std::max(3.0f, box.Height() * 0.035f);
    const SolidFill solid(*list_);
    list_->AddRect(ToImGui({box.min.x - grow, box.max.y + grow}), ToImGui({box.max.x + grow, box.min.y - grow}),
                   Pack(kFocusColor), std::min(box.Height(), box.Width()) * 0.25f, ImDrawFlags_RoundCornersAll,
                   thickness);
}

} // namespace Engine::UI
