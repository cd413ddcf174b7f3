#pragma once
// ReleasingObstacle: the base of the story obstacles that release smaller ones below themselves
// from a queue pool of the scene. Their contact rule leaves out the ball's invincibility and
// begins the break with "BreakPZ"; each kind decides what a counted contact releases.
#include "story_pieces/StoryObstacle.h"

namespace upshot {

class GameObject;
class QueuePool;

class ReleasingObstacle : public StoryObstacle {
    UPSHOT_COMPONENT(ReleasingObstacle, StoryObstacle)
public:
    Ref<QueuePool> itemPool;  ///< the pool of the items it releases (scene)

    /// The releasing contact rule, then the kind's OnCountedContact for a bounce or a break.
    void OnTriggerEnter2D(Collider2D* other) final;

protected:
    /// What the kind releases for one counted contact (`result` Bounced or Breaks).
    virtual void OnCountedContact(ContactResult result) = 0;
    /// The next item of the pool, put at a whole-unit x in [-5, 5) and between `nearBelow` and
    /// `farBelow` units below the obstacle; nullptr (an error line without a pool) when none.
    GameObject* ReleaseBelow(float nearBelow, float farBelow);
};

}  // namespace upshot
