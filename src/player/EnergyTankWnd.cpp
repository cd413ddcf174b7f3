#include "player/EnergyTankWnd.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "player/EnergyMgr.h"

namespace upshot {

UPSHOT_REFLECT(EnergyTankWnd) {
    t.Field("Energies", &EnergyTankWnd::Energies);
    t.Field("time", &EnergyTankWnd::time);
    t.Field("RecoveryTime", &EnergyTankWnd::RecoveryTime);
    t.Method("ReEnergyTank", &EnergyTankWnd::ReEnergyTank);
    t.Method("Flicker", &EnergyTankWnd::Flicker);
}

void EnergyTankWnd::ReEnergyTank(int energyCount) {
    for (size_t i = 0; i < Energies.size(); ++i) {
        GameObject* tank = Energies[i].get();
        if (!tank) continue;
        if (auto* image = tank->GetComponent<Image>()) image->color = Color::White();
        tank->SetActive(static_cast<int>(i) < energyCount);
    }
}

void EnergyTankWnd::Flicker(int index) {
    const int tank = index - 1;
    if (tank < 0 || tank >= static_cast<int>(Energies.size()) || !Energies[static_cast<size_t>(tank)]) return;
    if (auto* animator = Energies[static_cast<size_t>(tank)]->GetComponent<Animator>()) animator->Play("Flicker");
}

void EnergyTankWnd::Update() {
    time += Time::deltaTime();
    if (time < RecoveryTime) return;
    EnergyMgr* energy = EnergyMgr::Instance();
    energy->AddEnergy(1);
    ReEnergyTank(energy->energyCount);
    time = 0;
}

}  // namespace upshot
