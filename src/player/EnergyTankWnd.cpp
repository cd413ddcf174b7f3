/*
 * Shows the energy count as tanks and also drives its recovery. The tick in Update calls
 * EnergyMgr, whose EnergyChanged event comes back to ShowEnergy, so the redraw takes the same path
 * as for any other change. The pulse of the tank about to be spent is written over that picture
 * each frame, and the two cue labels share ShowCue.
 */
#include "player/EnergyTankWnd.h"

#include <algorithm>
#include <numbers>

#include "core/EventHandler.h"
#include "platform/anim/Animator.h"
#include "platform/base/PortableMath.h"
#include "platform/input/Input.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "player/EnergyMgr.h"
#include "player/PlayerControlMgr.h"

namespace upshot {

UPSHOT_REFLECT(EnergyTankWnd) {
    t.Field("Energies", &EnergyTankWnd::Energies);
    t.Field("time", &EnergyTankWnd::time);
    t.Field("RecoveryTime", &EnergyTankWnd::RecoveryTime);
    t.Method("ShowEnergy", &EnergyTankWnd::ShowEnergy);
    t.Method("Flicker", &EnergyTankWnd::Flicker);
    t.Field("aimCancelled", &EnergyTankWnd::aimCancelled);
    t.Field("outOfEnergy", &EnergyTankWnd::outOfEnergy);
}

namespace {
constexpr float kCueSeconds = 0.8f;  // real s the cancel cue takes to rise and fade
constexpr float kCueRise = 70;       // pixels it rises
}  // namespace

void EnergyTankWnd::OnEnable() {
    // Events raised while the window is inactive are missed, hence the direct redraw that follows.
    EventHandler::EnergyChanged.Subscribe(this, &EnergyTankWnd::ShowEnergy);
    // Whatever changed while the window was away.
    ShowEnergy(EnergyMgr::Instance()->energyCount);
}

void EnergyTankWnd::OnDisable() {
    EventHandler::EnergyChanged.Unsubscribe(this, &EnergyTankWnd::ShowEnergy);
}

void EnergyTankWnd::ShowEnergy(int energyCount) {
    for (size_t i = 0; i < Energies.size(); ++i) {
        GameObject* tank = Energies[i].get();
        if (!tank) continue;
        if (auto* image = tank->GetComponent<Image>()) image->color = Color::White();
        // The cast to int matters for a negative count: compared as unsigned, -1 would become huge
        // and light all the tanks.
        tank->SetActive(static_cast<int>(i) < energyCount);
    }
}

void EnergyTankWnd::Flicker(int index) {
    // The index counts from 1: Flicker(1) plays on Energies[0], and 0 is ignored.
    const int tank = index - 1;
    if (tank < 0 || tank >= static_cast<int>(Energies.size()) ||
        !Energies[static_cast<size_t>(tank)])
        return;
    if (auto* animator = Energies[static_cast<size_t>(tank)]->GetComponent<Animator>())
        animator->Play("Flicker");
}

void EnergyTankWnd::ShowAimCancelled(Vector3 screenPosition) {
    ShowCue(aimCancelled.get(), screenPosition);
}

void EnergyTankWnd::ShowOutOfEnergy(Vector3 screenPosition) {
    ShowCue(outOfEnergy.get(), screenPosition);
}

void EnergyTankWnd::ShowCue(Text* label, Vector3 screenPosition) {
    if (!label) return;
    Transform* where = label->transform();
    // Ends the move and fade of an earlier cue on this label, which would otherwise go on pulling
    // at the new one.
    Tweener::Kill(where);
    Tweener::Kill(label);
    label->gameObject()->SetActive(true);
    // Kept whole on the screen, however near its edge the aim began.
    if (auto* rect = label->rectTransform()) {
        // Half the label's width in screen pixels. A 400 px label at scale 1 on a 1080 px screen
        // keeps x between 200 and 880. If the label is wider than the screen the clamp is skipped,
        // because std::clamp needs its lower bound not to exceed the upper.
        const float half = rect->rect().width * 0.5f * rect->lossyScale().x;
        const float right = Input::screenSize().x - half;
        if (right > half) screenPosition.x = std::clamp(screenPosition.x, half, right);
    }
    where->SetPosition(screenPosition);
    // The previous cue faded this colour to alpha 0, so it is made opaque before the fade starts
    // again.
    Color shown = label->color;
    shown.a = 1;
    label->color = shown;
    // Real time: the cue plays out even if the next aim slows the game at once.
    Tweener::DOMove(where, screenPosition + Vector3{0, kCueRise, 0}, kCueSeconds).SetUpdate(true);
    Tweener::DOColor(label, Color{shown.r, shown.g, shown.b, 0}, kCueSeconds).SetUpdate(true);
}

void EnergyTankWnd::Update() {
    MarkTheTankToSpend();
    // Scaled time, so slow motion slows recovery too. The timer also runs at full energy, where
    // AddEnergy still triggers a redraw.
    time += Time::deltaTime();
    if (time < RecoveryTime) return;
    EnergyMgr::Instance()->AddEnergy(1);
    time = 0;
}

void EnergyTankWnd::MarkTheTankToSpend() {
    const PlayerControlMgr* control =
        PlayerControlMgr::IfPresent();  // the tanks outlive a level's controls
    // With 3 units the last lit tank is index 2. With no energy the result is negative and no tank
    // pulses.
    const int toSpend = control && control->aiming ? EnergyMgr::Instance()->energyCount - 1 : -1;
    if (toSpend != markedTank) {
        // The tank left behind gets its full alpha back first, or it would stay at whatever the
        // pulse last gave it; SetTankAlpha ignores the -1 of no tank.
        SetTankAlpha(markedTank, 1);
        markedTank = toSpend;
    }
    if (markedTank < 0) return;
    const float phase = Time::unscaledTime() / markSeconds * 2 * std::numbers::pi_v<float>;
    // Alpha swings between 1 and 0.2: with markSeconds 0.5 it is 1 at the start of a pulse and 0.2
    // after 0.25 s.
    SetTankAlpha(markedTank, 0.6f + 0.4f * PortableMath::Cos(phase));
}

void EnergyTankWnd::SetTankAlpha(int tank, float alpha) {
    if (tank < 0 || tank >= static_cast<int>(Energies.size()) ||
        !Energies[static_cast<size_t>(tank)])
        return;
    if (auto* picture = Energies[static_cast<size_t>(tank)]->GetComponent<Image>())
        picture->color.a = alpha;
}

}  // namespace upshot
