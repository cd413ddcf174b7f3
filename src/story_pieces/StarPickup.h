#pragma once
// StarPickup: a harmless pickup (a star to collect): the ball takes it and flies on unchanged.
#include "story_pieces/Pickup.h"

namespace upshot {

class StarPickup : public Pickup {
    UPSHOT_COMPONENT(StarPickup, Pickup)
};

}  // namespace upshot
