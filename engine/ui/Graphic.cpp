/*
 * Ties each graphic to a RectTransform on its object at creation.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Graphic::OnCreate() { RectTransform::Of(Object()); }

} // namespace Engine::UI
