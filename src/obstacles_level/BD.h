#pragma once
// BD: a harmless pickup (a gem to collect): the ball takes it and flies on unchanged.
#include "obstacles_level/BaseProp.h"

namespace upshot {

class BD : public BaseProp {
    UPSHOT_COMPONENT(BD, BaseProp)
};

}  // namespace upshot
