#pragma once
// The answer of an obstacle to every hit it takes: its pictures squash for a moment (wider and
// flatter, then back) under a white flash that fades. Only the pictures move: the obstacle's own
// placement, and so its collider, stays as it is. Added to an obstacle on its first hit.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class SpriteRenderer;

class HitFlash : public Component {
    UPSHOT_COMPONENT(HitFlash, Component)
public:
    float seconds = 0.16f;    ///< game s from the hit to rest
    float squash = 0.2f;      ///< how much wider (and flatter, by four fifths of it) at the hit
    float flashAlpha = 0.7f;  ///< the flash's alpha at the hit

    /// Plays the flash on `obstacle`, adding the component the first time.
    static void On(GameObject* obstacle);
    void Play();
    bool playing() const { return elapsed_ < seconds; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Picture {
        Ref<Transform> transform;
        Vector3 restScale;
    };
    void FindPictures();
    SpriteRenderer* MakeFlash();
    void Show(float strength);  ///< 1 at the hit, 0 at rest

    std::vector<Picture> pictures_;
    Ref<SpriteRenderer> flash_;
    float elapsed_ = 1e9f;
};

}  // namespace upshot
