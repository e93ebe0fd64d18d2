#pragma once
// A subsystem that takes part in the frame (physics, input and UI, tweens, drawing, network).
// Systems are owned by the Scene and called at their stage of Scene::Tick, in the order they were
// added. See Scene.h for the order of one frame.

namespace Engine {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // Stage 2, once per fixed step (0.02 s of scaled time), after the components' physics ticks.
    // The physics world steps here and reports contacts.
    virtual void FixedStep(float fixedDelta) { (void)fixedDelta; }
    // Stage 3, once per frame: pointer and keys, UI raycast, click events; network callbacks too.
    virtual void ProcessInput() {}
    // Stage 6, once per frame with the scaled frame delta.
    virtual void AdvanceTweens(float delta) { (void)delta; }
    // Stage 7, once per frame: the 3D scene first (DrawLayer::Scene), then the UI (DrawLayer::Ui).
    virtual void DrawScene() {}
    virtual void DrawUi() {}
    // Stage 8 (after end-of-frame routines): present the frame.
    virtual void Present() {}
    // Called when the scene shuts down, after every object has been destroyed.
    virtual void Shutdown() {}
};

} // namespace Engine
