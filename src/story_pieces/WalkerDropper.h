#pragma once
// WalkerDropper: a ten-contact level obstacle that, on every contact (the breaking one too),
// releases one or two WalkerGroups below itself half a second later, each mirrored or not at
// random.
#include "story_pieces/ReleasingObstacle.h"

namespace upshot {

class WalkerDropper : public ReleasingObstacle {
    UPSHOT_COMPONENT(WalkerDropper, ReleasingObstacle)
public:
    /// The base Init, then a required count of 10 contacts.
    void Init() override;

protected:
    /// One or two groups, each half a second later.
    void OnCountedContact(ContactResult result) override;

private:
    friend struct WalkerDropperMethods;
    /// Delayed call "ReleaseWalkerGroup": one group 1 to 2 units below, mirrored or not.
    void ReleaseWalkerGroup();
};

}  // namespace upshot
