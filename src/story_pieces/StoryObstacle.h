#pragma once
// StoryObstacle: the base of the story levels' hand-laid obstacles. It counts the ball's contacts,
// throws the ball straight back while it holds, and breaks at its required count (or at once for
// an invincible ball): camera shake, an explosion, the break animation and one energy point back.
// The break animation ends by calling Death, which destroys the obstacle.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Animator;
class PlayerBall;

class StoryObstacle : public Component {
    UPSHOT_COMPONENT(StoryObstacle, Component)
public:
    int requiredCount = 0;   ///< contacts that break it; kinds overwrite the scene's value in Init
    int hitCount = 0;        ///< contacts counted so far; never reset after Init
    Ref<Animator> animator;  ///< the object's own controller with the bool "Death"

    /// Hit count 0 and the animator fetched; kinds then set their required count.
    virtual void Init();
    /// Destroys the obstacle's object (called by the end of the break animation).
    virtual void Death();
    /// The shared contact rule: count, bounce below the count, break at it.
    void OnTriggerEnter2D(Collider2D* other) override;

protected:
    /// What one touch came to, after the shared first steps of the contact rule.
    enum class ContactOutcome {
        Ignored,   ///< not the ball: nothing counted
        Bounced,   ///< counted, below the required count: the ball was sent back
        Breaking,  ///< counted, at or past the required count: the caller runs the break
    };
    /// One touch's outcome with the ball that made it.
    struct Contact {
        ContactOutcome outcome = ContactOutcome::Ignored;
        PlayerBall* ball = nullptr;  ///< the touching ball (Bounced and Breaking)
    };

    /// Runs Init (the kind's own) once, before the first frame.
    void Start() override;

    /// Tag check, contact sound, count and bounce; `invincibleBreaks`: an invincible ball never
    /// bounces (the plain kinds) or bounces like any other (the releasing kinds).
    Contact CountContact(Collider2D* other, bool invincibleBreaks);
    /// The first break steps: the ball's invincible hit used up, camera shake, the break
    /// animation and an explosion on the obstacle.
    void BreakWithExplosion(PlayerBall* ball);
    /// The last break step: one energy point (below the maximum only).
    void GiveBreakEnergy();
    /// One sound effect by name, when the audio manager is there.
    static void PlaySound(const char* name);

private:
    void BounceBack(PlayerBall* ball);
};

}  // namespace upshot
