/*
 * Finds the raycaster in charge of an object by walking up its parents.
 */
#include "engine/ui/InputRaycaster.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"

namespace Engine::UI {

InputRaycaster* InputRaycaster::Governing(const SceneObject& object)
{
    // A disabled raycaster still ends the walk, so callers must check its state.
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (InputRaycaster* r = o->GetComponent<InputRaycaster>()) return r;
    return nullptr;
}

void InputRaycaster::Describe(nlohmann::json& out) const { out["enabled"] = Enabled(); }

} // namespace Engine::UI
