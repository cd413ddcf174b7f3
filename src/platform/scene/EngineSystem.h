#pragma once
// Engine services (physics, input, tweens, animation, particles, rendering) plug into the frame
// loop as systems: each names the stages it runs in, and the world calls it there.
namespace upshot {

/// The frame, in order: input → fixed steps (FixedUpdate, then the physics step) → pointer events
/// on colliders → Update → timed routines and delayed calls → LateUpdate → tweens → animators →
/// particles → end of frame (destroys, then a pending scene load) → render.
enum class FrameStage {
    Input,        ///< once per frame, first
    PhysicsStep,  ///< once per fixed step, after FixedUpdate (the step and its trigger events)
    Pointer,      ///< once per frame, after the fixed steps: press and release on colliders
    Tweens,
    Animation,
    Particles,
    Render,  ///< once per frame, last, after destroys and scene loads
};

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void RunStage(FrameStage stage) = 0;
    /// Every object of the scene is about to go (scene load) or the world is closing.
    virtual void OnSceneUnloading() {}
};

}  // namespace upshot
