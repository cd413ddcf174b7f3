#pragma once
// GemPickup: a harmless pickup (a gem to collect): the ball takes it and flies on unchanged.
#include "story_pieces/Pickup.h"

namespace upshot {

class GemPickup : public Pickup {
    UPSHOT_COMPONENT(GemPickup, Pickup)
};

}  // namespace upshot
