#pragma once
// The host's use of the game's pause entry points: a window without the focus pauses a running
// game however the focus went, before the level or during it (it never un-pauses), and Escape
// pauses a running game or resumes a paused one.
#include "platform/scene/Component.h"

namespace upshot {

class PauseEntry;

class HostPause : public Component {
    UPSHOT_COMPONENT(HostPause, Component)
protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnFocusChanged(bool focused);
    void PauseWhileAway();
    PauseEntry* Entry() const;  ///< the PauseEntry beside it, which pauses and continues
    int focusListener_ = 0;
};

}  // namespace upshot
