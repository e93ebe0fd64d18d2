#pragma once
// Shapes the kick's arc: keeps the middle point of the path between the first point and the end
// point (at ApexAlong of the way) and raises it by HeightRatio of their distance, at least
// MinHeight, so a longer kick flies higher. Works in the parabola root's space, so steering the
// root sideways leaves the shape alone. Frame tick (stage 4); the end point moves only at a tap,
// long before the ball flies.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Code::Game::Parabola {

class KickArcShaper : public Engine::Component {
public:
    float ApexAlong = 0.5f;
    float HeightRatio = 0.25f;
    float MinHeight = 6.0f;

    // Editor-set: the path's first point, its middle point and its end point.
    void Assign(Engine::SceneObject* first, Engine::SceneObject* middle, Engine::SceneObject* end);

    // Places the middle point now.
    void Shape();
    void OnStart() override { Shape(); }
    void OnUpdate() override { Shape(); }
    std::string_view TypeName() const override { return "KickArcShaper"; }

private:
    Engine::Handle<Engine::SceneObject> first_;
    Engine::Handle<Engine::SceneObject> middle_;
    Engine::Handle<Engine::SceneObject> end_;
};

} // namespace Code::Game::Parabola
