#pragma once
// The game's bootstrap, in the first scene: before its first frame it initialises the seven
// managers in their fixed order, keeps its own tree alive across scene loads and opens the start
// window. On every level entry it opens the windows every level shows, on the way back to the
// start the start window; each frame it polls the debug keys T (endless mode) and Y (reload).
#include "platform/scene/Component.h"

namespace upshot {

class GameBootstrap : public Component {
    UPSHOT_COMPONENT(GameBootstrap, Component)
public:
    bool Inited = false;

    /// For a level started on its own (the --scene option), without the first scene: a bare copy
    /// of each of the first scene's managers it lacks, initialised and kept across scene loads
    /// as the first scene's are.
    static void AddMissingManagers();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void Init();
    void InitSingletons();
    /// The launch range (opened and closed, so it is loaded), the energy tanks, the pause menu
    /// and the tutorial page.
    void OpenLevelWindows();
    void OpenStartWindow();
};

}  // namespace upshot
