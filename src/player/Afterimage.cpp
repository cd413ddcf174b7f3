/*
 * Counts game time and hands its object to the pool once retentionTime is reached, then zeroes the
 * clock for the next use.
 */
#include "player/Afterimage.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "player/AfterimagePool.h"

namespace upshot {

UPSHOT_REFLECT(Afterimage) {
    t.Field("time", &Afterimage::time);
    t.Field("retentionTime", &Afterimage::retentionTime);
}

void Afterimage::Update() {
    time += Time::deltaTime();
    if (time < retentionTime) return;
    AfterimagePool::Instance()->Release(gameObject());
    time = 0;
}

}  // namespace upshot
