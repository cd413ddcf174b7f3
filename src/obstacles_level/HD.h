#pragma once
// HD: a harmless pickup (a star to collect): the ball takes it and flies on unchanged.
#include "obstacles_level/BaseProp.h"

namespace upshot {

class HD : public BaseProp {
    UPSHOT_COMPONENT(HD, BaseProp)
};

}  // namespace upshot
