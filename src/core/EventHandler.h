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
    static inline GameEvent<void()> LZSKMove;
    static inline GameEvent<void()> CameraMove;
    static inline GameEvent<void(float y, float deadLineY)> ReturnMoveY;
    static inline GameEvent<void()> ShowXH;
    static inline GameEvent<int(int point)> AddPoint;
    static inline GameEvent<void(bool wgState)> ShowWG;
    static inline GameEvent<void(float bossHigh)> ShowBoss;
    static inline GameEvent<void()> BossDeath;
    static inline GameEvent<void(Vector3 pos)> obDeath;
    static inline GameEvent<void()> playerDeath;

    static void CallTest() { Test.Raise(); }
    static void CallBeforeSceneUnloadEvent() { BeforeSceneUnloadEvent.Raise(); }
    static void CallAfterSceneLoadEvent() { AfterSceneLoadEvent.Raise(); }
    static void CallLZSKMoveEvent() { LZSKMove.Raise(); }
    static void CallCameraMoveEvent() { CameraMove.Raise(); }
    static void CallReturnMoveYEvent(float y, float deadLineY) { ReturnMoveY.Raise(y, deadLineY); }
    static void CallShowXHEvent() { ShowXH.Raise(); }
    /// The points the last subscriber credited (0 with no subscriber).
    static int CallAddPointEvent(int point) { return AddPoint.Raise(point); }
    static void CallShowWGEvent(bool wgState) { ShowWG.Raise(wgState); }
    static void CallShowBossEvent(float bossHigh) { ShowBoss.Raise(bossHigh); }
    static void CallBossDeathEvent() { BossDeath.Raise(); }
    static void CallObDeathEvent(Vector3 pos) { obDeath.Raise(pos); }
    static void CallPlayerDeathEvent() { playerDeath.Raise(); }
};

}  // namespace upshot
