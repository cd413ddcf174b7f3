#pragma once
// Launch control: receives the press on the play field, times the hold in real time and starts
// and ends the aim. `canControl` is the single gate of player input.
#include "core/MonoSingleton.h"

namespace upshot {

class PlayerControlMgr : public MonoSingleton<PlayerControlMgr> {
    UPSHOT_COMPONENT(PlayerControlMgr, Component)
public:
    bool canControl = true;
    bool isPressing = false;
    bool Controling = false;
    float pressTime = 0;
    float requiredHoldTime = 0.1f;
    float btnTime = 0;
    float blackRate = 0.7f;

    void ResetTimer();
};

}  // namespace upshot
