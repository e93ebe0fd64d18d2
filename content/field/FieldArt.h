#pragma once
// The meshes and materials every copy of a world segment shares, made once from the field
// tuning: grass, lines, dunes, boards, stands, trees and the goal.
#include <memory>
#include <vector>

#include "content/field/FieldTuning.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Content {

struct FieldArt {
    // A dune is the top of a capsule lying across the field, buried so that `height` shows and
    // its foot is `length` long: a convex bump, so a ball that lands inside one is pushed out
    // over it.
    struct DuneShape {
        float radius = 10.0f;
        float centreY = -9.0f;
        float capsuleLength = 30.0f; // end to end along x, caps included
    };
    static DuneShape ShapeOf(const FieldTuning::Dune& dune);

    std::vector<std::shared_ptr<const Engine::Mesh>> pitchPieces; // along the segment, each centred on itself
    std::shared_ptr<const Engine::Mesh> outfield;
    std::shared_ptr<const Engine::Mesh> lines;
    std::vector<std::shared_ptr<const Engine::Mesh>> dunes;  // one per tuning dune
    std::vector<std::shared_ptr<const Engine::Mesh>> boards; // one merged mesh per board colour
    std::shared_ptr<const Engine::Mesh> stands;
    // The trees of one stretch of one side of the segment, in segment space: a view draws the
    // stretches it sees, and each picks its own level of detail by its own distance.
    struct TreeStretch {
        std::shared_ptr<const Engine::Mesh> trunks;
        std::shared_ptr<const Engine::Mesh> crowns;
        std::shared_ptr<const Engine::Mesh> trunksFar; // the simpler meshes seen from afar
        std::shared_ptr<const Engine::Mesh> crownsFar;
    };
    std::vector<TreeStretch> trees; // stretches without a tree are left out
    std::shared_ptr<const Engine::Mesh> goalFrame;
    std::shared_ptr<const Engine::Mesh> goalNet;
    // The simpler meshes seen from afar (see FieldTuning::Detail).
    std::vector<std::shared_ptr<const Engine::Mesh>> dunesFar;
    std::shared_ptr<const Engine::Mesh> goalFrameFar;

    std::shared_ptr<Engine::Material> grass;
    std::shared_ptr<Engine::Material> rough;
    std::shared_ptr<Engine::Material> chalk;
    std::shared_ptr<Engine::Material> sand;
    std::vector<std::shared_ptr<Engine::Material>> boardMaterials;
    std::shared_ptr<Engine::Material> crowd;
    std::shared_ptr<Engine::Material> bark;
    std::shared_ptr<Engine::Material> leaves;
    std::shared_ptr<Engine::Material> goalWhite;
    std::shared_ptr<Engine::Material> netMaterial;
    std::shared_ptr<Engine::Texture> sparkle;
    std::shared_ptr<Engine::Texture> football; // the ball's own skin: white hexagons, dark pentagons

    static std::shared_ptr<const FieldArt> Make(const FieldTuning& tuning);
};

} // namespace Content
