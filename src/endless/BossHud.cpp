#include "endless/BossHud.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "endless_pieces/Boss.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"

namespace upshot {

UPSHOT_REFLECT(BossHud) {
    t.Field("healthSlot", &BossHud::healthSlot);
    t.Field("healthFill", &BossHud::healthFill);
    t.Field("peek", &BossHud::peek);
    t.Field("bobPixels", &BossHud::bobPixels);
    t.Field("bobSeconds", &BossHud::bobSeconds);
}

void BossHud::LateUpdate() {
    const Boss* boss = Boss::Active();
    Show(boss != nullptr);
    if (!boss) return;
    ShowHealth(boss->HitsLeft(), boss->RequiredCount());
    FollowAcross(boss->transform()->position().x);
}

void BossHud::Show(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    if (healthSlot) healthSlot->SetActive(shown);
    if (!peek) return;
    if (shown) peekRestY_ = peek->anchoredPosition().y;
    else peek->SetAnchoredPosition({peek->anchoredPosition().x, peekRestY_});
    peek->gameObject()->SetActive(shown);
}

void BossHud::ShowHealth(int hitsLeft, int required) {
    if (!healthFill || required <= 0) return;
    const Vector3 s = healthFill->localScale();
    healthFill->SetLocalScale({static_cast<float>(hitsLeft) / static_cast<float>(required), s.y, s.z});
}

void BossHud::FollowAcross(float bossX) {
    const Camera* camera = Camera::main();
    if (!peek || !camera) return;
    const float half = peek->sizeDelta().x / 2;
    const float width = Input::screenSize().x;
    const float x = std::clamp(camera->WorldToScreenPoint({bossX, 0, 0}).x, half, width - half);
    const float phase = Time::unscaledTime() / bobSeconds * 2 * std::numbers::pi_v<float>;
    peek->SetAnchoredPosition({x, peekRestY_ + bobPixels * std::sin(phase)});
}

}  // namespace upshot
