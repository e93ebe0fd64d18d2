#pragma once
// Internal to engine/physics: which contacts started in a step, and their callbacks. After each
// simulation step (stage 2 of the frame, once per fixed step of scaled time) the world gathers the
// touching pairs (GatherTouches, then SweepTriggers for the triggers a moving body passed through),
// then ReportStartedTouches sends OnCollisionEnter or OnTriggerEnter to both sides of every pair
// that did not touch in the step before, sorted by collider creation order (see PhysicsWorld.h for
// which pairs count).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsEntries.h"

namespace Engine {

class Collider;

namespace detail {

class ContactReport {
public:
    explicit ContactReport(btDiscreteDynamicsWorld& world);
    ContactReport(const ContactReport&) = delete;
    ContactReport& operator=(const ContactReport&) = delete;

    // The pairs Bullet's manifolds hold after the step.
    void GatherTouches();
    // The triggers each moving body's shape passed on its way through the step.
    void SweepTriggers(const std::vector<std::unique_ptr<BodyEntry>>& bodies);
    // Remembers this step's pairs and calls back the ones that started in it.
    void ReportStartedTouches();
    // A collider leaves the world: its pairs start afresh if it comes back.
    void ForgetTouches(std::uint64_t serial);
    void Clear();

private:
    struct Touch {
        std::pair<std::uint64_t, std::uint64_t> key;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        bool swept = false; // found by the swept trigger test
        glm::vec3 point{0.0f};
        glm::vec3 normalOnA{0.0f, 1.0f, 0.0f}; // from b towards a
        glm::vec3 velocityA{0.0f};
        glm::vec3 velocityB{0.0f};
    };

    void AddTouch(ColliderEntry& a, ColliderEntry& b, const btManifoldPoint* point);
    static bool Reportable(const ColliderEntry& a, const ColliderEntry& b);
    void Dispatch(const Touch& touch);

    btDiscreteDynamicsWorld& world_;
    std::vector<Touch> touches_;                                    // this step, sorted by key
    std::vector<std::pair<std::uint64_t, std::uint64_t>> touching_; // last step's keys, sorted
    std::vector<std::pair<std::uint64_t, std::uint64_t>> nextTouching_;
    std::vector<Touch> started_;
    std::vector<ColliderEntry*> sweepHits_;
};

} // namespace detail
} // namespace Engine
