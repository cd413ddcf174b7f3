/*
 * Recycles the background pieces through a queue ordered from lowest to highest, so the scenery
 * continues as the ball climbs. Start fills the queue and measures the spacing; each time the ball
 * enters, the front piece goes to the back and the trigger rises by that same spacing, which keeps
 * the two in step.
 */
#include "endless/EndlessBackground.h"

#include "core/Tags.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"

namespace upshot {

UPSHOT_REFLECT(EndlessBackground) {
    t.Field("initialBG1", &EndlessBackground::initialBG1);
    t.Field("initialBG2", &EndlessBackground::initialBG2);
    t.Field("initialBG3", &EndlessBackground::initialBG3);
    t.Field("trigger", &EndlessBackground::trigger);
    t.Field("distance", &EndlessBackground::distance);
}

void EndlessBackground::Start() {
    pieces.clear();
    for (Transform* piece : {initialBG1.get(), initialBG2.get(), initialBG3.get()})
        if (piece) pieces.push_back(piece);
    // The measured spacing replaces the field's value: pieces at 0 and 20 give 20, and the trigger
    // then starts 40 higher.
    if (initialBG1 && initialBG2) distance = initialBG2->position().y - initialBG1->position().y;
    // The trigger starts at the top piece of the stack.
    RaiseTrigger(2 * distance);
}

void EndlessBackground::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag(tags::kBall) || pieces.empty()) return;
    Transform* lowest = pieces.front();
    pieces.pop_front();
    Vector3 p = lowest->position();
    // From 0, 20 and 40 the lowest goes to 60, one step above the highest; the 3 relies on all
    // three pieces being set.
    lowest->SetPosition({p.x, p.y + 3 * distance, 0});
    RaiseTrigger(distance);
    pieces.push_back(lowest);
}

void EndlessBackground::RaiseTrigger(float dy) {
    if (trigger) trigger->SetOffset({trigger->offset().x, trigger->offset().y + dy});
}

}  // namespace upshot
