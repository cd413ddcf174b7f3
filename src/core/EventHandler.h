#pragma once
// The game's static event bus: objects that must not know each other talk through these slots.
// Every subscriber subscribes on activation and unsubscribes the same handler on deactivation.
#include "core/GameEvent.h"
#include "platform/base/Math.h"

namespace upshot {

class EventHandler {
public:
    static inline GameEvent<void()> DeathLineRiderMove;
    static inline GameEvent<void()> CameraMove;
    static inline GameEvent<void(float y, float deadLineY)> ReturnMoveY;
    static inline GameEvent<void()> ShowShield;
    /// Raise answers the points the last subscriber credited (0 with no subscriber).
    static inline GameEvent<int(int point)> AddPoint;
    static inline GameEvent<void(bool doubleDamage)> ShowDoubleDamage;
    static inline GameEvent<void()> ShowBoss;
    static inline GameEvent<void()> BossDeath;
    static inline GameEvent<void(Vector3 pos)> ObstacleDeath;
    static inline GameEvent<void()> PlayerDeath;
    // The flow: what lower subsystems announce and the higher ones act on.
    static inline GameEvent<void()>
        LevelEntered;  ///< a level's scene, music on its way (LevelFlow)
    static inline GameEvent<void()> StartEntered;  ///< the start scene on its way (LevelFlow)
    static inline GameEvent<void()>
        CameraReady;  ///< a level's camera follow before its first frame
    static inline GameEvent<void()> LevelTopReached;  ///< the ball first at the level's end height
    static inline GameEvent<void()>
        ClosingClipDue;  ///< armed and at the top: the closing clip, every frame
    static inline GameEvent<void(bool paused)> MenuPaused;  ///< the pause menu paused or let go
    static inline GameEvent<void()> HardModeOn;  ///< the pause menu switched hard mode on
    static inline GameEvent<void()> SkipClip;    ///< the pause menu's skip of the running clip
    static inline GameEvent<void()> RunFailed;   ///< the endless run is over (game-over screen)
    static inline GameEvent<void()>
        BallLaunched;  ///< the player launched the ball (launch control)
    /// The ball broke an obstacle, the `streak`-th of a run of quick breaks (BreakFeel); the
    /// hit-stop and the rumble listen.
    static inline GameEvent<void(int streak)> ObstacleBroken;
    /// EnergyMgr after every gain or spend, the count changed or not: the tanks redraw.
    static inline GameEvent<void(int energyCount)> EnergyChanged;
};

}  // namespace upshot
