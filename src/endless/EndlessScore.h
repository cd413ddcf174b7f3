#pragma once
// The endless mode's score keeper and game-over screen: counts the points of every broken
// obstacle (double while the double-points indicator shows), advances the target score, plays
// the new-best effect once, announces a boss every hundred points, and on the ball's death shows
// the panel, stops the controls and stores a better best score.
#include <vector>

#include "core/PlayerData.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Button;
class ParticleSystem;
class RichText;
class Text;

class EndlessScore : public Component {
    UPSHOT_COMPONENT(EndlessScore, Component)
public:
    Ref<RichText> pointText;             ///< the running score, a plain decimal number
    Ref<Text> highPointText;             ///< "最高分: {0}"
    Ref<GameObject> doublePoint;         ///< while active, points count double
    Ref<GameObject> deadUI;              ///< the game-over panel
    Ref<Button> buttonRestart;           ///< reloads the level
    Ref<Button> buttonExit;              ///< quits
    Ref<Button> buttonHome;              ///< "返回主页": back to the start window
    Ref<GameObject> newRecordBadge;      ///< shown on the panel when this run beat the best
    Ref<GameObject> saveFailedNote;      ///< shown on the panel when that best could not be saved
    Ref<GameObject> bossBanner;          ///< flashes across the field when a boss is announced
    Ref<GameObject> newBestBadge;        ///< pops up in the HUD band when the best is beaten
    Ref<GameObject> targetReachedBadge;  ///< pops up in the HUD band when a target is reached
    Ref<RichText> highestPointText;      ///< the panel's best score, a plain decimal number
    Ref<RichText> currentPointText;      ///< the panel's final score
    Ref<PlayerData> playerData;          ///< the stored best score
    int currentPoint = 0;                ///< the run's score, points
    int bossCount = 0;                   ///< bosses announced this run
    int highPoint = 0;                   ///< the best score read at start, points
    bool highed = false;                 ///< the new-best effect has played this run
    Ref<ParticleSystem> PointEffect;     ///< the new-best effect
    Ref<GameObject> newGameUI;           ///< the first-run hint
    Ref<RichText> addText;               ///< hidden at start
    Ref<Text> targetScoreText;           ///< "目标分数: {0}"
    int targetScore = 0;                 ///< the current target, points
    std::vector<int> targetScoreList{100, 400, 700, 1000, 1300, 1600, 1900};  ///< points
    int currentScoreLevel = -1;   ///< index of the current target
    Vector2 targetScoreVector{};  ///< the target caption's home place, canvas units
    bool isArriveTargetScore = false;

    /// Credits `points` (doubled under the indicator); returns the points actually added.
    int AddPoint(int points);
    int ReturnPoint() const { return currentPoint; }  ///< points
    /// Moves to the next target when the score has reached the current one (one step per call).
    void SetTargetScore();
    void SetTargetScoreText();  ///< writes "目标分数: {0}"
    void MoveTargetScore();     ///< the caption pops to the centre and glides home
    bool IsArriveTargetScore() const { return isArriveTargetScore; }
    void Dead();      ///< the run ends: panel, controls off, best score saved if beaten
    void Restart();   ///< reloads the level
    void ExitGame();  ///< quits the application (in a page, where there is none to quit: back home)
    void GoHome();    ///< back to the start window

private:
    /// A banner or badge pops in, holds for `seconds` and goes, in real time.
    void PopIn(const Ref<GameObject>& shown, float seconds);
    Routine PopOutAfter(Ref<GameObject> shown, float seconds);
    /// The panel comes over the whole screen (the HUD's windows too) and its pieces pop in.
    void PresentPanel();
    /// The panel's score counts up from 0 to `finalScore` in real time; then a new best gets its
    /// moment.
    Routine CountUp(int finalScore, bool best);
    /// A new best on the panel: its badge pops in, the best line pulses, sparks and a fanfare.
    void NewBestMoment();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void ShowHighPoint();
    void PlayNewBestEffect();
    void MoveToCenterInstantly();
    Routine MoveToTopLeftWithTween();
    void SaveBestScore(int best);

    bool dailyRun_ = false;  ///< this run is the daily run, measured against the day's best
    bool runEnded_ = false;  ///< the ball died: what the run reached is settled
};

}  // namespace upshot
