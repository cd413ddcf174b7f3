#pragma once
// FadingObstacle: the fading obstacle. It switches between a solid phase (collider on, sprite
// fading up to full opacity) and a ghost phase (collider off, fading down to 30 %) every 2 s,
// starting after a random delay of up to 4 s. Two contacts break it, counted across phases.
#include "platform/scene/Routine.h"
#include "story_pieces/StoryObstacle.h"

namespace upshot {

class Collider2D;
class SpriteRenderer;

class FadingObstacle : public StoryObstacle {
    UPSHOT_COMPONENT(FadingObstacle, StoryObstacle)
public:
    Ref<SpriteRenderer> spriteRenderer;  ///< the faded sprite, fetched before the first frame
    Ref<Collider2D> collider;            ///< switched by the phases, fetched before the first frame

    /// The base Init, then a required count of 2 contacts.
    void Init() override;
    /// Solid phase: collider on, fade to alpha 1; the ghost phase follows in 2 s.
    void EnterSolidPhase();
    /// Ghost phase: collider off, fade to alpha 0.3; the solid phase follows in 2 s.
    void EnterGhostPhase();

protected:
    void Start() override;

private:
    /// Timed routine: moves the sprite's alpha 0.01 a frame toward `targetAlpha`.
    Routine ChangeColor(float targetAlpha);
    void SetColliderOn(bool on);
};

}  // namespace upshot
