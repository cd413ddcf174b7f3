#pragma once
// The look of slow motion: while the game runs slower than `below` times real speed (the aim's
// 0.06) and is not paused, the veil's sprite fades in over the field in real time, and out again
// when time runs at speed. A tint the player cannot miss, drawn under the HUD.
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace upshot {

class SlowMotionVeil : public Component {
    UPSHOT_COMPONENT(SlowMotionVeil, Component)
public:
    float shownAlpha = 0.45f;   ///< the sprite's alpha in slow motion
    float fadeSeconds = 0.15f;  ///< real s to fade all the way in or out
    float below = 0.5f;         ///< time scales under this (and above 0) are slow motion

protected:
    void Update() override;
};

}  // namespace upshot
