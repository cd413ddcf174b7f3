#pragma once
// Attractor: the attractor. The ball entering its trigger is pulled to its centre (unless it has
// double damage); any object leaving the trigger ends the pull, and the ball keeps the velocity it
// has.
#include "story_pieces/Special.h"

namespace upshot {

class Attractor : public Special {
    UPSHOT_COMPONENT(Attractor, Special)
public:
    /// Stores the toucher and runs Skill; the attractor stays.
    void OnTriggerEnter2D(Collider2D* other) override;
    /// Starts the ball's pull towards this attractor's centre.
    void Skill() override;

protected:
    /// Stops the stored ball's timed routines, which ends the pull.
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace upshot
