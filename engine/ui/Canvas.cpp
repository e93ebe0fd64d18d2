/*
 * Relates the screen's pixels to canvas units and registers the canvas with the scene's UI system
 * for as long as it lives. Scale and size are computed from the current input screen size at each
 * call, so a resized window needs no update here.
 */
#include "engine/ui/Canvas.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine::UI {

bool Canvas::IsRoot() const
{
    for (const SceneObject* o = Object().Parent(); o; o = o->Parent()) {
        // An object with a RectTransform answers through its recorded parts; others need a
        // component lookup. A canvas already destroyed does not count as a parent.
        const RectTransform* rect = o->GetComponent<RectTransform>();
        const Canvas* above = rect ? rect->Parts().canvas : o->GetComponent<Canvas>();
        if (above && !above->IsDestroyed()) return false;
    }
    return true;
}

float Canvas::ScaleFactor() const
{
    // A nested canvas takes the scale of its root, so a CanvasScaler of its own has no effect.
    if (!IsRoot()) {
        for (const SceneObject* o = Object().Parent(); o; o = o->Parent())
            if (const Canvas* c = o->GetComponent<Canvas>(); c && c->IsRoot()) return c->ScaleFactor();
    }
    const glm::vec2 screen = ScreenSize();
    const CanvasScaler* scaler = Object().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(screen.x, screen.y) : 1.0f;
}

// A 2160 x 3840 screen at scale 2 gives 1080 x 1920 units.
glm::vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

glm::vec2 Canvas::ScreenSize() const
{
    const Input& input = GetScene().GetInput();
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

void Canvas::OnCreate()
{
    RectTransform::Of(Object()).SyncTransform();
    if (UiSystem* ui = UiSystem::Find(GetScene())) ui->RegisterCanvas(*this);
}

void Canvas::OnDestroy()
{
    if (UiSystem* ui = UiSystem::Find(GetScene())) ui->UnregisterCanvas(*this);
}

void Canvas::Describe(nlohmann::json& out) const
{
    out["sortOrder"] = sortOrder_;
    out["scale"] = ScaleFactor();
}

} // namespace Engine::UI
