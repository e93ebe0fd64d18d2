#pragma once
// Levels of detail of one mesh renderer: farther away than a level's `from` (world units from the
// eye to the nearest point of the renderer's bounding sphere), the level's simpler mesh and, if it
// names one, its material are drawn instead of the renderer's own; a level without a mesh draws
// nothing (the object is too small there to cover a pixel, or lies in the fog). Levels are kept in
// order of `from`; the renderer's own mesh and material are drawn nearer than the first.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

struct DetailLevel {
    float from = 0.0f;
    std::shared_ptr<const Mesh> mesh;   // nullptr: nothing is drawn from here on
    std::shared_ptr<Material> material; // nullptr: the renderer's own
    bool castShadows = true;            // whether the level still throws a shadow
};

class DetailLevels {
public:
    DetailLevels() = default;
    explicit DetailLevels(std::vector<DetailLevel> levels);

    // The level in use `distance` away, or nullptr nearer than the first level.
    const DetailLevel* At(float distance) const;
    bool Empty() const { return levels_.empty(); }
    const std::vector<DetailLevel>& Levels() const { return levels_; }

private:
    std::vector<DetailLevel> levels_;
};

} // namespace Engine
