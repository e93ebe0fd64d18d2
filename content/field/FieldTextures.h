#pragma once
// The field's pictures, painted in code: mown grass bands, rough outfield grass, sand, the
// crowd in the stands, advertising boards and the classic football.
#include <cstdint>
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace Content {

class FieldTextures {
public:
    // One light and one dark band of mown grass along v (a tile covers two bands).
    static std::shared_ptr<Engine::Texture> MownGrass(glm::vec4 light, glm::vec4 dark, std::uint32_t seed = 11);
    static std::shared_ptr<Engine::Texture> Rough(glm::vec4 base, std::uint32_t seed = 5);
    // Sand over a dune's whole strip: darker towards its foot, lighter on its crest, so the bump
    // reads from above.
    static std::shared_ptr<Engine::Texture> Dune(glm::vec4 sand);
    // Rows of spectators in team colours on dark seats.
    static std::shared_ptr<Engine::Texture> Crowd(std::uint32_t seed = 3);
    // One mesh of a goal net: clear, with a white cord along two edges; mip-mapped, so a far net
    // fades to a light veil instead of breaking into speckle.
    static std::shared_ptr<Engine::Texture> NetMesh();
    // A board: a coloured face with a white band and a darker lower edge.
    static std::shared_ptr<Engine::Texture> Board(glm::vec4 color, glm::vec4 band);
    // A ball skin: `base` with twelve `panels` patches (pentagons) and seams, in the sphere's u/v.
    static std::shared_ptr<Engine::Texture> Football(glm::vec4 base, glm::vec4 panels);
};

} // namespace Content
