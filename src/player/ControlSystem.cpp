/*
 * Carries out a death in a fixed order: sound, full energy, then one of two ways back. Hard mode
 * reloads the scene and stops there; otherwise the ball and the rig are put back in place and
 * running glides are cancelled.
 */
#include "player/ControlSystem.h"

#include "core/AudioMgr.h"
#include "core/LevelFlow.h"
#include "core/Tags.h"
#include "platform/scene/Reflect.h"
#include "player/CameraFollow.h"
#include "player/EnergyMgr.h"
#include "player/PlayerBall.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(ControlSystem) {
    t.Field("playerDefaultPosition", &ControlSystem::playerDefaultPosition);
    t.Field("controlSystemDefaultPosition", &ControlSystem::controlSystemDefaultPosition);
    t.Field("player", &ControlSystem::player);
    t.Method("ResetAfterDeath", &ControlSystem::ResetAfterDeath);
    t.Method("GetPlayerDefaultPosition", &ControlSystem::GetPlayerDefaultPosition);
    t.Method("GetControlSystemDefaultPosition", &ControlSystem::GetControlSystemDefaultPosition);
}

void ControlSystem::Start() {
    // Overwrites whatever the scene stored in these fields. CameraFollow's glide compares the ball
    // with the same (0, -5) to notice a death.
    playerDefaultPosition = {0, -5, 0};
    controlSystemDefaultPosition = {0, 0, 0};
    player = GameObject::FindWithTag(tags::kBall);
}

void ControlSystem::ResetAfterDeath() {
    if (!player)
        player = GameObject::FindWithTag(tags::kBall);  // a ball made after the scene started
    AudioMgr::Instance()->SetSound("Dead", true);
    EnergyMgr::Instance()->EnergyMax();
    UIMgr* ui = UIMgr::Instance();
    // The menu is asked for only when its script is registered; without it the death counts as not
    // hard mode.
    auto* menu = ui->windowScripts.count("PauseAndContinueWnd")
                     ? ui->GetUIScript<PauseAndContinueWnd>()
                     : nullptr;
    if (menu && menu->hardMode) {
        LevelFlow::Instance()->ReloadScene();
        return;
    }
    ResetToBottom(player.get());
}

void ControlSystem::ResetToBottom(GameObject* ball) {
    if (ball) {
        if (auto* body = ball->GetComponent<PlayerBall>()) body->Dead();
        // Set after Dead(), so this position is the one that stands.
        ball->transform()->SetPosition(playerDefaultPosition);
    }
    // The rig must stay the first child: it is found by index, and the count is checked before
    // GetChild(0).
    if (transform()->childCount() == 0) return;
    Transform* rig = transform()->GetChild(0);
    rig->SetPosition(controlSystemDefaultPosition);
    // A glide under way would carry the rig off again; the ball is back at the start.
    for (CameraFollow* zone : rig->gameObject()->GetComponentsInChildren<CameraFollow>())
        zone->trigger = false;
}

}  // namespace upshot
