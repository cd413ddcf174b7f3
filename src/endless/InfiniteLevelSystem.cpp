/*
 * Makes three background pieces serve an endless climb by moving the lowest one to the top each
 * time the player enters the trigger. The pieces must be assigned from bottom to top, because
 * Start queues them in that order and takes the spacing from the first two. OnTriggerEnter2D then
 * keeps queue order and trigger height in step.
 */
#include "endless/InfiniteLevelSystem.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"

namespace upshot {

UPSHOT_REFLECT(InfiniteLevelSystem) {
    t.Field("initialBG1", &InfiniteLevelSystem::initialBG1);
    t.Field("initialBG2", &InfiniteLevelSystem::initialBG2);
    t.Field("initialBG3", &InfiniteLevelSystem::initialBG3);
    t.Field("trigger", &InfiniteLevelSystem::trigger);
    t.Field("distance", &InfiniteLevelSystem::distance);
}

void InfiniteLevelSystem::Start() {
    BRTransformsQueue.clear();
    for (Transform* piece : {initialBG1.get(), initialBG2.get(), initialBG3.get()})
        if (piece) BRTransformsQueue.push_back(piece);
    if (initialBG1 && initialBG2) distance = initialBG2->position().y - initialBG1->position().y;
    // The trigger starts at the top piece of the stack.
    RaiseTrigger(2 * distance);
}

void InfiniteLevelSystem::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag("Player") || BRTransformsQueue.empty()) return;
    Transform* lowest = BRTransformsQueue.front();
    BRTransformsQueue.pop_front();
    Vector3 p = lowest->position();
    // Three spacings put the piece just above the other two: with pieces at 0, 10 and 20, the one
    // at 0 goes to 30.
    lowest->SetPosition({p.x, p.y + 3 * distance, 0});
    RaiseTrigger(distance);
    BRTransformsQueue.push_back(lowest);
}

void InfiniteLevelSystem::RaiseTrigger(float dy) {
    if (trigger) trigger->offset = {trigger->offset.x, trigger->offset.y + dy};
}

}  // namespace upshot
