#include "story_pieces/WandererDropper.h"

#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr int kRequiredCount = 6;
constexpr int kItemsPerContact = 2;
constexpr float kNearBelow = 5;  // units below the obstacle, the release band's edges
constexpr float kFarBelow = 15;
}  // namespace

UPSHOT_REFLECT(WandererDropper) {}

void WandererDropper::Init() {
    StoryObstacle::Init();
    requiredCount = kRequiredCount;
}

void WandererDropper::OnCountedContact(ContactResult) {
    for (int i = 0; i < kItemsPerContact; ++i) ReleaseBelow(kNearBelow, kFarBelow);
}

}  // namespace upshot
