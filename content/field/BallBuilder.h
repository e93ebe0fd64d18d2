#pragma once
// The football's scene set-up on the ball object the scene already has (its flight and Ball):
// the rigid body and sphere collider, the spinning mesh ("BallMesh", whose mesh and material the
// football skins swap), the puff of grass on ground contact, the coins and notes that burst out
// after a goal, and the distance and reward markers that drop in beside the ball at rest.
#include <memory>

namespace Engine {
class Scene;
class SceneObject;
class Texture;
} // namespace Engine

namespace Content {

struct FieldTuning;

class BallBuilder {
public:
    // `skin` is the texture of the ball's own look (painted with the field's art).
    static void Build(Engine::Scene& scene, Engine::SceneObject& ball, const FieldTuning& tuning,
                      std::shared_ptr<Engine::Texture> skin);
};

} // namespace Content
