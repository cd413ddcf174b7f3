#pragma once
// WandererDropper: a six-contact level obstacle that, on every contact (the breaking one too),
// releases two WanderingShards 5 to 15 units below itself at once.
#include "story_pieces/ReleasingObstacle.h"

namespace upshot {

class WandererDropper : public ReleasingObstacle {
    UPSHOT_COMPONENT(WandererDropper, ReleasingObstacle)
public:
    /// The base Init, then a required count of 6 contacts.
    void Init() override;

protected:
    /// Two wanderers at once.
    void OnCountedContact(ContactResult result) override;
};

}  // namespace upshot
