#pragma once
// StoryObstacle: the base of the story levels' hand-laid obstacles. It counts the ball's contacts,
// throws the ball straight back while it holds, and breaks at its required count (or at once for
// an invincible ball): camera shake, an explosion, the break animation and one energy point back.
// The break animation ends by calling Death, which destroys the obstacle.
#include "pieces/ContactRule.h"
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
    /// Destroys the obstacle's object. The break animation calls it by name at its end
    /// (content/anim/Break.json): keep the name.
    virtual void Death();
    /// The contact rule (pieces/ContactRule.h): count, bounce below the count, break at it.
    void OnTriggerEnter2D(Collider2D* other) override;

protected:
    /// One touch's verdict with the ball that made it.
    struct Contact {
        ContactOutcome outcome;
        PlayerBall* ball = nullptr;  ///< the touching ball (all but an ignored touch)
    };

    /// Runs Init (the kind's own) once, before the first frame.
    void Start() override;

    /// The contact rule under `counting` (the plain kinds' or the releasing kinds'): tag check,
    /// contact sound, the count written back, the flash and the bounce. A break is the caller's.
    Contact CountContact(Collider2D* other, const ContactCounting& counting);
    /// The first break steps: the ball's invincible break used up (when the verdict says so),
    /// camera shake, the break animation and an explosion on the obstacle.
    void BreakWithExplosion(const Contact& contact);
    /// The last break step: the energy the verdict pays, through EnergyMgr.
    void GiveBreakEnergy(const Contact& contact);
    /// One sound effect by name, when the audio manager is there.
    static void PlaySound(const char* name);

private:
    void BounceBack(PlayerBall* ball);
};

}  // namespace upshot
