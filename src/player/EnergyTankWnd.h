#pragma once
// The energy window: one tank per unit, redrawn on every EnergyChanged, the recovery tick (one
// unit every RecoveryTime seconds of game time), and a warning flicker on one tank. While the
// player aims, the tank the launch will spend pulses.
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/BaseWnd.h"

namespace upshot {

class EnergyTankWnd : public BaseWnd {
    UPSHOT_COMPONENT(EnergyTankWnd, BaseWnd)
public:
    std::vector<Ref<GameObject>> Energies;  ///< the tanks, in display order (template)
    float time = 0;                         ///< recovery accumulator, s
    float RecoveryTime = 1.5f;              ///< s

    /// Tank i shows (opaque white) when i < energyCount and hides otherwise.
    void ShowEnergy(int energyCount);
    /// Plays "Flicker" on tank index − 1; an index outside the tanks is ignored.
    void Flicker(int index);
    /// The cue of an aim given up without a launch: `aimCancelled` shows at `screenPosition`
    /// (pixels), rises a little and fades out.
    void ShowAimCancelled(Vector3 screenPosition);

    /// The warning of a press with no energy left: `outOfEnergy` shows the same way.
    void ShowOutOfEnergy(Vector3 screenPosition);

    Ref<Text> aimCancelled;    ///< the cue's label (template), hidden between cues
    Ref<Text> outOfEnergy;     ///< the empty-energy warning's label (template)
    float markSeconds = 0.5f;  ///< real s of one pulse of the tank an aim will spend
    int markedTank = -1;       ///< index of the tank pulsing now, -1 for none

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// `label` shows at `screenPosition` (pixels, kept on the screen), rises a little and fades
    /// out.
    void ShowCue(Text* label, Vector3 screenPosition);
    /// While aiming, the last lit tank (the one the launch spends) pulses; back to whole after.
    void MarkTheTankToSpend();
    void SetTankAlpha(int tank, float alpha);
};

}  // namespace upshot
