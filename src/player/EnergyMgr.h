#pragma once
// The energy count and its three rules: launches cost one unit, units come back on a timer, when
// obstacles break and all at once when the ball reaches the death line.
#include "core/MonoSingleton.h"

namespace upshot {

class EnergyMgr : public MonoSingleton<EnergyMgr> {
    UPSHOT_COMPONENT(EnergyMgr, Component)
public:
    int maxEnergyCount = 0;  ///< units recovery never passes
    int energyCount = 0;    ///< units left; below 0 after a costly rocket failure

    /// Full: 5 of 5.
    void Init() override;
    /// Adds `count` only while the count is below the maximum.
    void AddEnergy(int count);
    /// Subtracts `count` unless the count is exactly 0 (no lower clamp otherwise).
    void RemoveEnergy(int count);
    void EnergyMax() { energyCount = maxEnergyCount; }          ///< back to full (a death)
    int GetMaxEnergyCount() const { return maxEnergyCount; }     ///< units
    int GetEnergyCount() const { return energyCount; }         ///< units
};

}  // namespace upshot
