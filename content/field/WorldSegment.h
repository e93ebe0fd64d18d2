#pragma once
// The world segment: one stretch of the endless field, laid end to end along +z. Its root holds
// the pitch (on "Ground"), the chalk lines with their distances, the dunes (on "BounceDune"), a
// goals holder with its goals, the boards, stands and trees, and a child tagged "SpawnPoint" at
// its far end where the next segment goes. Everything is segment-local from z = 0 to the length.
#include <memory>

#include "engine/core/ObjectTemplate.h"

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Content {

struct FieldArt;
struct FieldTuning;

class WorldSegment {
public:
    // The object template the game controller streams.
    static Engine::ObjectTemplate Template(std::shared_ptr<const FieldArt> art,
                                           std::shared_ptr<const FieldTuning> tuning);
    // One segment under `parent`; the first, hand-placed one has no spawn point of its own (the
    // scene's spawn point marks its end) and, placed at a known start, leaves out the goals that
    // would stand behind or right in front of the kick.
    static Engine::SceneObject& Build(Engine::Scene& scene, Engine::SceneObject* parent, const FieldArt& art,
                                      const FieldTuning& tuning, bool withSpawnPoint,
                                      const float* knownStartZ = nullptr);
};

} // namespace Content
