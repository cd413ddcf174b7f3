#include "player/PlayerBall.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(PlayerBall) {
    t.Field("isHardModeSpeed", &PlayerBall::isHardModeSpeed);
    t.Field("IsFailed", &PlayerBall::IsFailed);
    t.Field("block", &PlayerBall::block);
}

}  // namespace upshot
