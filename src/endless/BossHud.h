#pragma once
// The boss on the HUD. The rules keep the boss above the top of the view, so while one is out the
// HUD shows its health in a slot of its own (its picture, a bar and the count of the hits it still
// needs) and a picture of it poking out from under the HUD band at its place across the field,
// bobbing gently and jolting with every hit the boss takes up there. Both come in after the
// boss's banner has had the screen to itself: the picture slides out from under the band, then
// the health shows.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace upshot {

class RectTransform;
class Text;

class BossHud : public Component {
    UPSHOT_COMPONENT(BossHud, Component)
public:
    Ref<GameObject> healthSlot;  ///< the health slot, shown while a boss is out
    Ref<Transform> healthFill;   ///< scaled in x from 1 (untouched) to 0 (broken)
    Ref<RectTransform> peek;     ///< the picture under the band's edge; its x follows the boss
    Ref<Text> hitsLeftText;      ///< the hits the boss still needs, a plain number
    float entranceDelay =
        2.1f;  ///< real s from the boss's arrival to its picture (the banner's time)
    float slideSeconds = 0.5f;  ///< real s the picture takes to slide out from under the band
    float bobPixels = 8;        ///< how far the picture bobs up and down
    float bobSeconds = 1.2f;    ///< real s of one bob

protected:
    void LateUpdate() override;

private:
    void Show(bool shown);
    void ShowHealth(int hitsLeft, int required);
    void FollowAcross(float bossX);
    void JoltOnHit(int hitsLeft);

    /// 0 before the entrance, rising to 1 once the picture is all out; real time.
    float Entered() const;

    float peekRestY_ = 0;
    float arrivedAt_ = 0;  ///< real s when the boss came
    bool shown_ = false;
    int hitsLeft_ = -1;
};

}  // namespace upshot
