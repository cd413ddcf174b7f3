#pragma once
// Boss: the boss. Fifteen hits, held 200 pixels above the top of the view; its death ends the
// attractor rain and, when the target score is reached, drops three reward props.
#include <string>
#include <vector>

#include "endless_pieces/EndlessObstacle.h"

namespace upshot {

class EndlessObstaclePool;
class PlayerBall;

class Boss : public EndlessObstacle {
    UPSHOT_COMPONENT(Boss, EndlessObstacle)
public:
    /// The props a reward draws from, one drawn at a time with equal chance, by template name
    /// (template).
    std::vector<std::string> rewards;

    void Init() override;
    void Death() override;
    /// The boss out in the field now, or nullptr (the HUD shows its health and where it is).
    static Boss* Active() { return active_.get(); }
    int HitsLeft() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateTargetScore();
    void GiveReward();
    static EndlessObstaclePool* RewardPool(Component* spawner, const std::string& name);
    static inline Ref<Boss> active_;
    // What its death reaches, found as it comes out rather than by walks of the world as it dies.
    Ref<Component> score_;    ///< the EndlessScore
    Ref<Component> spawner_;  ///< the EndlessSpawner
    Ref<PlayerBall> ball_;
};

}  // namespace upshot
