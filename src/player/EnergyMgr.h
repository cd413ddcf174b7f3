#pragma once
// The energy count and the three ways it changes: AddEnergy, RemoveEnergy and EnergyMax. Every
// gain and spend of the game goes through them (a launch or an aim held too long costs a unit, a
// failed rocket dash two; units come back on the tanks' timer, when obstacles break and all at
// once at the death line), and each raises EnergyChanged, which the tanks redraw on.
#include "core/MonoSingleton.h"

namespace upshot {

class EnergyMgr : public MonoSingleton<EnergyMgr> {
    UPSHOT_COMPONENT(EnergyMgr, Component)
public:
    int maxEnergyCount = 0;  ///< units recovery never passes
    int energyCount = 0;     ///< units left; below 0 after a costly rocket failure

    /// Full: 5 of 5.
    void Init() override;
    /// Adds `count` only while the count is below the maximum.
    void AddEnergy(int count);
    /// Subtracts `count` unless the count is exactly 0 (no lower clamp otherwise).
    void RemoveEnergy(int count);
    /// Back to full (a death).
    void EnergyMax();
    int GetMaxEnergyCount() const { return maxEnergyCount; }  ///< units
    int GetEnergyCount() const { return energyCount; }        ///< units
};

}  // namespace upshot
