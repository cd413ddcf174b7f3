#pragma once
// The game's static event bus: objects that must not know each other talk through these slots.
// Every subscriber subscribes on activation and unsubscribes the same handler on deactivation.
#include "core/GameEvent.h"
#include "platform/base/Math.h"

namespace upshot {

class EventHandler {
public:
    static inline GameEvent<void()> Test;
    static inline GameEvent<void()> BeforeSceneUnloadEvent;
    static inline GameEvent<void()> AfterSceneLoadEvent;
    static inline GameEvent<void()> DeathLineRiderMove;
    static inline GameEvent<void()> CameraMove;
    static inline GameEvent<void(float y, float deadLineY)> ReturnMoveY;
    static inline GameEvent<void()> ShowShield;
    static inline GameEvent<int(int point)> AddPoint;
    static inline GameEvent<void(bool doubleDamage)> ShowDoubleDamage;
    static inline GameEvent<void(float bossHigh)> ShowBoss;
    static inline GameEvent<void()> BossDeath;
    static inline GameEvent<void(Vector3 pos)> obstacleDeath;
    static inline GameEvent<void()> playerDeath;

    static void CallTest() { Test.Raise(); }
    static void CallBeforeSceneUnloadEvent() { BeforeSceneUnloadEvent.Raise(); }
    static void CallAfterSceneLoadEvent() { AfterSceneLoadEvent.Raise(); }
    static void CallDeathLineRiderMoveEvent() { DeathLineRiderMove.Raise(); }
    static void CallCameraMoveEvent() { CameraMove.Raise(); }
    static void CallReturnMoveYEvent(float y, float deadLineY) { ReturnMoveY.Raise(y, deadLineY); }
    static void CallShowShieldEvent() { ShowShield.Raise(); }
    /// The points the last subscriber credited (0 with no subscriber).
    static int CallAddPointEvent(int point) { return AddPoint.Raise(point); }
    static void CallShowDoubleDamageEvent(bool doubleDamage) { ShowDoubleDamage.Raise(doubleDamage); }
    static void CallShowBossEvent(float bossHigh) { ShowBoss.Raise(bossHigh); }
    static void CallBossDeathEvent() { BossDeath.Raise(); }
    static void CallObstacleDeathEvent(Vector3 pos) { obstacleDeath.Raise(pos); }
    static void CallPlayerDeathEvent() { playerDeath.Raise(); }
};

}  // namespace upshot
