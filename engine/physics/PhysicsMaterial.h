#pragma once
// Surface response of a collider. When two colliders touch, each value is the average of the two
// sides (a ball of bounciness 0.8 on turf of 0 bounces with 0.4).
namespace Engine {

struct PhysicsMaterial {
    float bounciness = 0.0f; // restitution, 0 (no bounce) to 1 (keeps all its speed)
    float friction = 0.6f;   // Coulomb friction coefficient
};

} // namespace Engine
