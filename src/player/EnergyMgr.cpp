/*
 * Holds the energy count and sends the new value with EnergyChanged after each gain, spend or
 * refill, so listeners need not ask for it.
 */
#include "player/EnergyMgr.h"

#include "core/EventHandler.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(EnergyMgr) {
    t.Field("maxEnergyCount", &EnergyMgr::maxEnergyCount);
    t.Field("energyCount", &EnergyMgr::energyCount);
    t.Method("AddEnergy", &EnergyMgr::AddEnergy);
    t.Method("RemoveEnergy", &EnergyMgr::RemoveEnergy);
    t.Method("EnergyMax", &EnergyMgr::EnergyMax);
    t.Method("GetEnergyCount", &EnergyMgr::GetEnergyCount);
}

// Sets both counts after the base Init, replacing values from the scene.
void EnergyMgr::Init() {
    MonoSingleton::Init();
    maxEnergyCount = 5;
    energyCount = 5;
}

// Each raises the event even when the count stays: a redraw also clears a tank's flicker.
void EnergyMgr::AddEnergy(int count) {
    if (energyCount < maxEnergyCount) energyCount += count;
    EventHandler::EnergyChanged.Raise(energyCount);
}

// With 1 unit left, a spend of 2 leaves -1; a later AddEnergy(1) brings it to 0.
void EnergyMgr::RemoveEnergy(int count) {
    if (energyCount != 0) energyCount -= count;
    EventHandler::EnergyChanged.Raise(energyCount);
}

void EnergyMgr::EnergyMax() {
    energyCount = maxEnergyCount;
    EventHandler::EnergyChanged.Raise(energyCount);
}

}  // namespace upshot
