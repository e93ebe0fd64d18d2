#pragma once
// Shapes the kick's arc: keeps the middle point of the path between the first point and the end
// point (at ApexAlong of the way) and raises it by a share of their distance that depends on the
// rating of the last tap (a perfect kick soars, a bad one stays low), between MinHeight and
// MaxHeight. Works in the parabola root's space, so steering the root sideways leaves the shape
// alone. Frame tick (stage 4); the end point moves only at a tap, long before the ball flies.
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/timedtap/ETapTiming.h"

namespace Code::Game::Parabola {

class KickArcShaper : public Engine::Component {
public:
    float ApexAlong = 0.5f;
    float MinHeight = 6.0f;
    float MaxHeight = 90.0f;
    // By ETapTiming: PERFECT, WELLDONE, OKAY, BAD.
    std::array<float, 4> HeightRatio{0.42f, 0.34f, 0.28f, 0.22f};

    // Set by the scene assembly: the path's first point, its middle point and its end point.
    void Assign(Engine::SceneObject* first, Engine::SceneObject* middle, Engine::SceneObject* end);

    // The rating whose height is used: the last tap's, WELLDONE before the first tap.
    TimedTap::ETapTiming Timing() const;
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
