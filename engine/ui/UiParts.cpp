/*
 * Walks the components of a scene object once, in component order, and sorts them by dynamic type
 * into the slots of UiParts. Graphics and panel groups go into small fixed arrays, the other types
 * into single slots.
 */
#include "engine/ui/UiParts.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputRaycaster.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"

namespace Engine::UI {
namespace {

// Fills the slot only when it is still empty, so the first component of a type wins and later ones
// are ignored.
template <class T>
bool Take(Component* c, T*& slot)
{
    if (slot) return false;
    if (auto* t = dynamic_cast<T*>(c)) {
        slot = t;
        return true;
    }
    return false;
}

} // namespace

UiParts UiParts::Find(const SceneObject& object)
{
    UiParts p;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = &object.ComponentAt(i);
        if (c->IsDestroyed()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            // A fourth graphic does not fit and is left out of the array, but it can still become
            // the label.
            if (p.graphicCount < p.graphics.size()) p.graphics[p.graphicCount++] = g;
            if (auto* label = dynamic_cast<TextLabel*>(g); label && !p.label) p.label = label;
            continue;
        }
        if (auto* group = dynamic_cast<PanelGroup*>(c)) {
            if (p.groupCount < p.groups.size()) p.groups[p.groupCount++] = group;
            continue;
        }
        // The chain stops at the first slot that accepts the component.
        Take(c, p.canvas) || Take(c, p.group) || Take(c, p.element) || Take(c, p.button) || Take(c, p.scroll) ||
            Take(c, p.field) || Take(c, p.blur) || Take(c, p.raycaster);
    }
    return p;
}

} // namespace Engine::UI
