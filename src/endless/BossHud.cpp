/*
 * Drives the boss display from LateUpdate, which looks up the active boss each frame. Show resets
 * the state when a boss comes or goes, and Entered turns the real time since the arrival into a 0
 * to 1 progress that gates first the picture, then the health slot. The health, position and jolt
 * steps then run from the boss's current values, on real time, so slow motion while aiming does
 * not stretch the entrance.
 */
#include "endless/BossHud.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "endless_pieces/Boss.h"
#include "platform/base/PortableMath.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace upshot {

namespace {
constexpr float kJoltScale = 1.3f;    // the picture grows this much with a hit...
constexpr float kJoltSeconds = 0.2f;  // ...and settles back in this many real seconds
}  // namespace

UPSHOT_REFLECT(BossHud) {
    t.Field("healthSlot", &BossHud::healthSlot);
    t.Field("healthFill", &BossHud::healthFill);
    t.Field("peek", &BossHud::peek);
    t.Field("bobPixels", &BossHud::bobPixels);
    t.Field("bobSeconds", &BossHud::bobSeconds);
    t.Field("hitsLeftText", &BossHud::hitsLeftText);
    t.Field("entranceDelay", &BossHud::entranceDelay);
    t.Field("slideSeconds", &BossHud::slideSeconds);
}

void BossHud::LateUpdate() {
    const Boss* boss = Boss::Active();
    Show(boss != nullptr);
    if (!boss) return;
    const bool entering = Entered() > 0;
    if (peek && peek->gameObject()->activeSelf() != entering)
        peek->gameObject()->SetActive(entering);
    if (healthSlot && healthSlot->activeSelf() != (Entered() >= 1))
        healthSlot->SetActive(Entered() >= 1);
    ShowHealth(boss->HitsLeft(), boss->RequiredCount());
    FollowAcross(boss->transform()->position().x);
    JoltOnHit(boss->HitsLeft());
}

void BossHud::Show(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    // -1 means no count seen yet, so a new boss's first reading is not taken for a hit.
    hitsLeft_ = -1;
    arrivedAt_ = Time::unscaledTime();
    if (healthSlot) healthSlot->SetActive(false);
    if (!peek) return;
    // FollowAcross overwrites the height every frame, so the resting height is read on arrival and
    // put back on leaving; otherwise the next boss would start from a displaced one.
    if (shown)
        peekRestY_ = peek->anchoredPosition().y;
    else
        peek->SetAnchoredPosition({peek->anchoredPosition().x, peekRestY_});
    peek->gameObject()->SetActive(false);
}

float BossHud::Entered() const {
    const float since = Time::unscaledTime() - arrivedAt_ - entranceDelay;
    if (since < 0) return 0;
    // With a delay of 2.1 and a slide of 0.5, 2.35 s after the arrival gives 0.25 / 0.5 = 0.5. The
    // small floor keeps the result above 0 from the moment the delay ends, since LateUpdate shows
    // the picture only above 0.
    return slideSeconds > 0 ? std::min(1.0f, std::max(1e-3f, since / slideSeconds)) : 1;
}

void BossHud::ShowHealth(int hitsLeft, int required) {
    if (hitsLeftText) hitsLeftText->text = std::to_string(std::max(0, hitsLeft));
    if (!healthFill || required <= 0) return;
    const Vector3 s = healthFill->localScale();
    // 3 hits left of 5 scale the bar to 0.6; the casts avoid an integer division that would give
    // 0.
    healthFill->SetLocalScale(
        {static_cast<float>(hitsLeft) / static_cast<float>(required), s.y, s.z});
}

void BossHud::JoltOnHit(int hitsLeft) {
    const bool hit = hitsLeft_ >= 0 && hitsLeft < hitsLeft_;
    hitsLeft_ = hitsLeft;
    if (!hit || !peek) return;
    // A jolt still settling is ended first, so that two tweens never pull at the same scale.
    Tweener::Kill(peek.get());
    peek->SetLocalScale({kJoltScale, kJoltScale, 1});
    Tweener::DOScale(peek.get(), 1.0f, kJoltSeconds).SetUpdate(true);
}

void BossHud::FollowAcross(float bossX) {
    const Camera* camera = Camera::main();
    if (!peek || !camera) return;
    const float half = peek->sizeDelta().x / 2;
    const float width = Input::screenSize().x;
    // Keeps the whole picture on screen: 200 wide on a 1080 screen, its centre stays within 100 to
    // 980. The picture must be no wider than the screen for this range to hold.
    const float x = std::clamp(camera->WorldToScreenPoint({bossX, 0, 0}).x, half, width - half);
    const float phase = Time::unscaledTime() / bobSeconds * 2 * std::numbers::pi_v<float>;
    // Shrinks from the picture's full height to 0: at progress 0.25 a picture 200 high still sits
    // 150 above its rest.
    const float stillUnder =
        (1 - Entered()) * peek->sizeDelta().y;  // the slide out from under the band
    peek->SetAnchoredPosition({x, peekRestY_ + stillUnder + bobPixels * PortableMath::Sin(phase)});
}

}  // namespace upshot
