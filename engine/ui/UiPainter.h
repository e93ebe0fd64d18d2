#pragma once
// Engine side: the drawing of UiSystem::DrawUi (stage 7, once per frame, after the layout). Every
// root canvas is drawn by sort order, its tree depth first, into the current ImGui frame's
// background draw list: graphics (images, raw images, text with outline and shadow) at their
// rectangles, faded by their panel groups, softened by blur effects, clipped by clipping scroll
// views, turned with their transforms; then the caret of the focused field (blinking on unscaled
// time), and a ring round the focused widget unless the pointer was the last device used. With the
// native text box on, the focused field's text is left to it. Without an ImGui frame (headless)
// nothing is drawn.
#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/InputActions.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

struct ImDrawList;
struct ImVec2;

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Engine::UI {

class Canvas;
class Graphic;
class InputField;
class NativeTextEditor;
class TextLabel;
class UiSystem;

class UiPainter {
public:
    UiPainter(UiSystem& owner, Scene& scene, NativeTextEditor& editor);
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Draws the root canvases (in drawing order) and the focus ring round `focus`.
    void Draw(const std::vector<Canvas*>& sorted, SceneObject* focus, InputDevice lastDevice);
    // Vertices emitted by the last Draw (0 without an ImGui frame).
    std::size_t VertexCount() const { return vertexCount_; }

private:
    // Placement of one rectangle on screen: the pivot, the pixel scale of each axis, and the
    // turn (2x2, identity when axis-aligned) applied to what is drawn around the pivot.
    struct Placement {
        glm::vec2 pivot;
        glm::vec2 scale;
        glm::vec2 axisX;
        glm::vec2 axisY;
        bool turned;
    };

    ImVec2 ToImGui(glm::vec2 p) const;
    static Placement Place(const glm::mat4& m);
    static UiRect Box(const Placement& p, const UiRect& r);
    void Turn(const Placement& p, int start) const;
    void DrawObject(SceneObject& object, const detail::Frame& parent, bool isRoot);
    template <class F>
    void DrawBlurred(const detail::Frame& f, const Placement& place, F&& drawOnce);
    void DrawGraphic(const Graphic& g, const Placement& place, const UiRect& r, glm::vec2 offset, float alpha);
    static UiRect FitAspect(const UiRect& box, glm::vec2 aspect);
    void DrawText(const TextLabel& label, const Placement& place, const UiRect& r, glm::vec2 offset, glm::vec4 color,
                  float alpha);
    void DrawCaret(const InputField& field);
    bool HiddenByNativeEditor(const TextLabel& label) const;
    void DrawFocus(SceneObject* focus, InputDevice lastDevice);

    static constexpr glm::vec4 kFocusColor{1.0f, 0.86f, 0.2f, 1.0f};

    UiSystem& owner_;
    Scene& scene_;
    NativeTextEditor& editor_;
    std::vector<TextLine> lines_;
    std::size_t vertexCount_ = 0;
    ImDrawList* list_ = nullptr;
    float screenHeight_ = 0.0f;
};

} // namespace Engine::UI
