#pragma once
// The surface of a ball skin: the colour at a direction from the ball's centre, for the look of
// the catalogue ({"base", "panels", "pattern": classic | retro | stripes | stars | swirl | plain}).
// The ball's texture and its picture are both painted from it, so they always agree.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Content {

class BallPattern {
public:
    enum class Kind { Classic, Retro, Stripes, Stars, Swirl, Plain };

    BallPattern(glm::vec4 base, glm::vec4 panels, Kind kind) : base_(base), panels_(panels), kind_(kind) {}
    // An unknown name is Classic.
    static Kind KindFromName(const std::string& name);

    // `direction` of unit length.
    glm::vec4 ColorAt(glm::vec3 direction) const;

private:
    glm::vec4 Classic(glm::vec3 d) const;
    glm::vec4 Retro(glm::vec3 d) const;
    glm::vec4 Stripes(glm::vec3 d) const;
    glm::vec4 Stars(glm::vec3 d) const;
    glm::vec4 Swirl(glm::vec3 d) const;
    glm::vec4 Plain(glm::vec3 d) const;

    glm::vec4 base_;
    glm::vec4 panels_;
    Kind kind_;
};

} // namespace Content
