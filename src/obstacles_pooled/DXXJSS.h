#pragma once
// DXXJSS: a still three-hit obstacle; it leaves silently at the death line.
#include "obstacles_pooled/OB.h"

namespace upshot {

class DXXJSS : public OB {
    UPSHOT_COMPONENT(DXXJSS, OB)
public:
    void Init() override;

protected:
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace upshot
