#pragma once
// Fills the endless course from the table in the scene's content (`spawns`, one SpawnEntry a line:
// template, group, weight): one pool per entry, a batch of obstacles above the ball each time the
// camera starts to climb (kept 2 units apart), now and then a few props, a boss on ShowBoss and
// while it is out a rain of attractors that grows with the score.
#include <string>
#include <vector>

#include "endless/SpawnEntry.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class EndlessObstacle;
class EndlessObstaclePool;

class EndlessSpawner : public Component {
    UPSHOT_COMPONENT(EndlessSpawner, Component)
public:
    /// Redraws of a candidate against one recorded position before the last one is taken anyway
    /// (a crowded band must not stall the frame).
    static constexpr int kMaxRedrawsPerEntry = 64;

    std::vector<SpawnEntry>
        spawns;                  ///< the table: what comes out, in which group, how often (scene)
    Ref<Transform> playerTrans;  ///< the ball
    std::vector<Vector3> takenPositions;  ///< places handed out to plain obstacles, not yet removed
    std::vector<EndlessObstaclePool*> pools;  ///< pools[i] copies spawns[i]
    int spawnAmountPlus = 0;                  ///< added to both bounds of the batch size
    bool isBoss = false;                      ///< a boss fight is on: the prop rain runs
    float bossTime = 0;                       ///< seconds since the last prop rain
    Ref<GameObject> pointManager;             ///< carries the EndlessScore
    int point = 0;                            ///< the score when the current boss appeared

    void Spawn();                         ///< one batch (on CameraMove)
    void SpawnBoss();                     ///< a boss at the top of the view (on ShowBoss)
    void BossDeath() { isBoss = false; }  ///< ends the prop rain
    void RemovePos(Vector3 pos);  ///< forgets the first exactly equal position (on ObstacleDeath)
    void ForgetPositions();       ///< forgets all positions, ends the rain (on PlayerDeath)
    Vector3 PickFreePosition();   ///< picks and records a free place for a plain obstacle
    /// Weighted index draw: r in 1..total, the first index whose running sum exceeds r, else 0.
    int rand(const std::vector<int>& rate, int total);
    void SpawnAttractorRain();  ///< one prop rain from the top of the view
    /// Seconds between prop rains for the current boss.
    float RainInterval() const { return 4.0f - static_cast<float>(point) / 400.0f; }
    /// Attractor props per rain for the current boss.
    int RainCount() const { return point >= 250 ? point / 250 : 1; }

    /// One entry of `group` drawn by weight (no draw when it has one entry); -1 when it has none.
    int DrawEntry(SpawnGroup group) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    EndlessObstacle* TakeFrom(SpawnGroup group);
    Vector3 DrawCandidate() const;
    float TopOfViewHeight() const;
    void SpawnExtraProp();
};

}  // namespace upshot
