#pragma once
// The host's use of the game's pause entry points: losing the window's focus pauses a running
// game (it never un-pauses), and Escape pauses a running game or resumes a paused one.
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
    PauseEntry* Entry() const;  ///< the PauseEntry beside it, which pauses and continues
    int focusListener_ = 0;
};

}  // namespace upshot
