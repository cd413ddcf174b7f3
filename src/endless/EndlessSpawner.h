#pragma once
// Fills the endless course: one pool per template slot, a batch of plain obstacles above the ball
// each time the camera starts to climb (kept 2 units apart), now and then a few props, and while a
// boss is out a rain of attractor props that grows with the score.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class EndlessObstacle;
class EndlessObstaclePool;

class EndlessSpawner : public Component {
    UPSHOT_COMPONENT(EndlessSpawner, Component)
public:
    /// Slots: 0, 1, 2, 9 plain obstacles; 3, 4, 5, 6, 10 props; 7 the boss; 8 the attractor.
    static constexpr int BOSS_SLOT = 7;
    static constexpr int ATTRACTOR_SLOT = 8;
    /// Redraws of a candidate against one recorded position before the last one is taken anyway
    /// (a crowded band must not stall the frame).
    static constexpr int MAX_REDRAWS_PER_ENTRY = 64;

    std::vector<Ref<EndlessObstacle>> prefabs;   ///< one template per slot
    Ref<Transform> playerTrans;       ///< the ball
    std::vector<Vector3> takenPositions;       ///< places handed out to plain obstacles, not yet removed
    std::vector<EndlessObstaclePool*> pools;     ///< pools[i] copies prefabs[i]
    int spawnAmountPlus = 0;          ///< added to both bounds of the batch size
    bool isBoss = false;              ///< a boss fight is on: the prop rain runs
    float bossTime = 0;               ///< seconds since the last prop rain
    Ref<GameObject> pointManager;     ///< carries the EndlessScore
    int point = 0;                    ///< the score when the current boss appeared

    void Spawn();                     ///< one batch (on CameraMove)
    void SpawnBoss(float bossHigh);   ///< a boss at the top of the view (on ShowBoss)
    void BossDeath() { isBoss = false; }  ///< ends the prop rain
    void RemovePos(Vector3 pos);      ///< forgets the first exactly equal position (on obstacleDeath)
    void ClearAllObstacles();                ///< forgets all positions, ends the rain (on playerDeath)
    Vector3 PickFreePosition();               ///< picks and records a free place for a plain obstacle
    /// Weighted index draw: r in 1..total, the first index whose running sum exceeds r, else 0.
    int rand(const std::vector<int>& rate, int total);
    void SpawnAttractorRain();                 ///< one prop rain from the top of the view
    /// Seconds between prop rains for the current boss.
    float RainInterval() const { return 4.0f - static_cast<float>(point) / 400.0f; }
    /// Attractor props per rain for the current boss.
    int RainCount() const { return point >= 250 ? point / 250 : 1; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    EndlessObstacle* TakeFrom(int slot);
    Vector3 DrawCandidate() const;
    float TopOfViewHeight() const;
    void SpawnExtraProp();
};

}  // namespace upshot
