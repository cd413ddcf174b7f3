/*
 * Counts contacts like its base but ends at the pool: Death, whether called by the break animation
 * or by the timer, hands the object back.
 */
#include "story_pieces/Shard.h"

#include "pieces/QueuePool.h"
#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 3;
constexpr float kShortLifeSeconds = 2;  // game time a released item stays out
}  // namespace

UPSHOT_REFLECT(Shard) {
    t.Field("shortLived", &Shard::shortLived);
    t.Method("MakeShortLived", &Shard::MakeShortLived);
    t.Method("Death", &Shard::Death);
}

void Shard::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

void Shard::MakeShortLived() {
    shortLived = true;
    // The call finds Death by its registered name, so rename both together.
    Invoke("Death", kShortLifeSeconds);
}

void Shard::OnTriggerEnter2D(Collider2D* other) {
    const Contact contact = CountContact(other, kStoryCounting);
    if (contact.outcome.result != ContactResult::Breaks) return;
    BreakWithExplosion(contact);
    // A short-lived shard still shakes and explodes, but pays nothing.
    if (!shortLived) GiveBreakEnergy(contact);
}

void Shard::Death() { QueuePool::ReleaseToItsPool(gameObject()); }

}  // namespace upshot
