#include "endless/EndlessScore.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/AudioMgr.h"
#include "core/DailyRun.h"
#include "core/EventHandler.h"
#include "core/LevelFlow.h"
#include "core/PlayerSettings.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MainLoop.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "player/PlayerBall.h"
#include "player/PlayerControlMgr.h"
#include "ui/PauseAndContinueWnd.h"
#include "ui/UIMgr.h"

namespace upshot {
namespace {
constexpr int kPanelOverWindows = 20;      // canvas order above the window canvas's
constexpr float kPanelPopFrom = 0.85f;     // the panel's pieces grow from this scale...
constexpr float kPanelPopSeconds = 0.35f;  // ...in this many real seconds
constexpr float kBannerPopSeconds = 0.3f;  // the boss banner opens and closes this fast...
constexpr float kBannerSeconds = 1.8f;     // ...and is shown this long
constexpr float kBadgeSeconds = 2.5f;
constexpr float kCountUpSeconds = 1.2f;  // real s the game-over card counts the score up in
constexpr float kBestLinePulse = 1.5f;   // the best line's scale at the new best's moment     // a
                                         // HUD badge (new best, target reached) is shown this long
constexpr float kScorePulse = 1.3f;      // the score grows this much with an award...
constexpr float kScorePulseSeconds = 0.25f;  // ...and settles back in this many real seconds
}  // namespace

UPSHOT_REFLECT(EndlessScore) {
    t.Field("pointText", &EndlessScore::pointText);
    t.Field("highPointText", &EndlessScore::highPointText);
    t.Field("doublePoint", &EndlessScore::doublePoint);
    t.Field("deadUI", &EndlessScore::deadUI);
    t.Field("buttonRestart", &EndlessScore::buttonRestart);
    t.Field("buttonExit", &EndlessScore::buttonExit);
    t.Field("buttonHome", &EndlessScore::buttonHome);
    t.Field("newRecordBadge", &EndlessScore::newRecordBadge);
    t.Field("saveFailedNote", &EndlessScore::saveFailedNote);
    t.Field("bossBanner", &EndlessScore::bossBanner);
    t.Field("newBestBadge", &EndlessScore::newBestBadge);
    t.Field("targetReachedBadge", &EndlessScore::targetReachedBadge);
    t.Field("highestPointText", &EndlessScore::highestPointText);
    t.Field("currentPointText", &EndlessScore::currentPointText);
    t.Field("playerData", &EndlessScore::playerData);
    t.Field("currentPoint", &EndlessScore::currentPoint);
    t.Field("bossCount", &EndlessScore::bossCount);
    t.Field("highPoint", &EndlessScore::highPoint);
    t.Field("highed", &EndlessScore::highed);
    t.Field("PointEffect", &EndlessScore::PointEffect);
    t.Field("newGameUI", &EndlessScore::newGameUI);
    t.Field("addText", &EndlessScore::addText);
    t.Field("targetScoreText", &EndlessScore::targetScoreText);
    t.Field("targetScore", &EndlessScore::targetScore);
    t.Field("targetScoreList", &EndlessScore::targetScoreList);
    t.Field("currentScoreLevel", &EndlessScore::currentScoreLevel);
    t.Field("isArriveTargetScore", &EndlessScore::isArriveTargetScore);
    t.Method("IsArriveTargetScore", &EndlessScore::IsArriveTargetScore);
    t.Method("AddPoint", &EndlessScore::AddPoint);
    t.Method("ReturnPoint", &EndlessScore::ReturnPoint);
    t.Method("SetTargetScore", &EndlessScore::SetTargetScore);
    t.Method("SetTargetScoreText", &EndlessScore::SetTargetScoreText);
    t.Method("MoveTargetScore", &EndlessScore::MoveTargetScore);
    t.Method("Dead", &EndlessScore::Dead);
    t.Method("Restart", &EndlessScore::Restart);
    t.Method("ExitGame", &EndlessScore::ExitGame);
}

namespace {

/// A label's number, 0 when it holds none (the labels are ours, so this is only a guard).
int NumberIn(const Text* label) {
    if (!label) return 0;
    try {
        // Reads the leading digits; text without a number and a number too big for an int both
        // throw and end as 0.
        return std::stoi(label->text);
    } catch (const std::exception&) {
        return 0;
    }
}

/// A sum held to the int range.
int Saturated(long long sum) {
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

void SetLabel(Text* label, const std::string& text) {
    if (label) label->text = text;
}

/// `pattern` with its number, shown in the player's language.
void SetLabel(Text* label, const std::string& pattern, int number) {
    if (label) label->SetFormatted(pattern, {std::to_string(number)});
}

}  // namespace

void EndlessScore::OnEnable() {
    EventHandler::AddPoint.Subscribe(this, &EndlessScore::AddPoint);
    EventHandler::PlayerDeath.Subscribe(this, &EndlessScore::Dead);
}

void EndlessScore::OnDisable() {
    EventHandler::AddPoint.Unsubscribe(this, &EndlessScore::AddPoint);
    EventHandler::PlayerDeath.Unsubscribe(this, &EndlessScore::Dead);
    // A daily run left without a death keeps its best of the day too (the ever best, PlayerData
    // keeps itself).
    if (dailyRun_ && !runEnded_ && currentPoint > highPoint) DailyRun::KeepBest(currentPoint);
}

void EndlessScore::Start() {
    if (buttonRestart) buttonRestart->onClick.AddListener([this] { Restart(); });
    if (buttonExit) buttonExit->onClick.AddListener([this] { ExitGame(); });
    if (buttonExit && !Application::quitOffered())
        buttonExit->gameObject()->SetActive(false);  // "返回主页" stays, just above
    if (buttonHome) buttonHome->onClick.AddListener([this] { GoHome(); });
    if (playerData) {
        playerData->LoadFromJson();
        highPoint = playerData->point;
    }
    const int everBest = highPoint;
    dailyRun_ = DailyRun::IsOn();
    if (dailyRun_)
        highPoint = DailyRun::BestToday();  // a daily run is measured against the day's best
    ShowHighPoint();
    SetLabel(pointText, std::to_string(currentPoint));
    if (newGameUI) {
        // The hint is for players who have not yet scored: a best of 0 or 1.
        if (everBest > 1)
            Destroy(newGameUI.get());
        else
            newGameUI->SetActive(true);
    }
    if (addText) addText->gameObject()->SetActive(false);
    currentScoreLevel = -1;
    SetTargetScore();
    if (targetScoreText)
        if (auto* rect = dynamic_cast<RectTransform*>(targetScoreText->transform()))
            targetScoreVector = rect->anchoredPosition();
}

void EndlessScore::ShowHighPoint() {
    SetLabel(highestPointText, std::to_string(highPoint));
    SetLabel(highPointText, "最高分: {0}", highPoint);
    Log::Info("Highest Point: " + std::to_string(highPoint));
}

void EndlessScore::Update() {
    Camera* camera = Camera::main();
    if (!PointEffect || !camera) return;
    // It sparkles around the new-best badge, inside the HUD band, so it covers nothing of the
    // field; on the game-over card, around the card's own new-best badge.
    const bool onTheCard = newRecordBadge && newRecordBadge->activeInHierarchy();
    Vector3 at = onTheCard      ? newRecordBadge->transform()->position()
                 : newBestBadge ? newBestBadge->transform()->position()
                                : Vector3{};
    if (!newBestBadge) {
        const Vector2 screen = Input::screenSize();
        at = {0.15f * screen.x, 0.9f * screen.y, 0};
    }
    PointEffect->transform()->SetPosition(camera->ScreenToWorldPoint({at.x, at.y, 0}));
}

// Takes at most one step, so a big award can leave the target behind the score: going from 0 to
// 500 with a target of 100 sets it to 400, and the next call moves it on to 700.
void EndlessScore::SetTargetScore() {
    Log::Debugf("targetScore: {0}    currentPoint: {1}", targetScore, currentPoint);
    if (currentPoint < targetScore) return;
    isArriveTargetScore = true;
    currentScoreLevel += 1;
    if (currentScoreLevel < static_cast<int>(targetScoreList.size())) {
        targetScore = targetScoreList[static_cast<size_t>(currentScoreLevel)];
    } else {
        // Past the list the targets keep coming every 300 points.
        currentScoreLevel += 1;
        // From the last entry of the default list, 1900, the target goes to 2200.
        targetScore += 300;
    }
}

void EndlessScore::SetTargetScoreText() { SetLabel(targetScoreText, "目标分数: {0}", targetScore); }

// The jump comes first, so that the routine's glide starts from the centre and ends at the place
// Start recorded.
void EndlessScore::MoveTargetScore() {
    MoveToCenterInstantly();
    StartRoutine(MoveToTopLeftWithTween());
}

void EndlessScore::MoveToCenterInstantly() {
    if (!targetScoreText) return;
    auto* rect = dynamic_cast<RectTransform*>(targetScoreText->transform());
    if (!rect) return;
    Vector2 screen = Input::screenSize();
    int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    // Half the screen to the right and down from the anchor: 1080 by 1920 gives (540, -960). That
    // is the centre for a caption anchored at the top left with canvas units equal to pixels.
    rect->SetAnchoredPosition({static_cast<float>(width / 2), static_cast<float>(-height / 2)});
}

Routine EndlessScore::MoveToTopLeftWithTween() {
    if (!targetScoreText) co_return;
    Transform* caption = targetScoreText->transform();
    // Shown at double size and held for half a second, then it shrinks and glides together over
    // 1.5 seconds.
    caption->SetLocalScale({2, 2, 2});
    co_await WaitForSeconds{0.5f};
    // The caption can be destroyed during the wait, so the reference is checked again before the
    // plain pointer taken earlier is used.
    if (!targetScoreText) co_return;
    if (auto* rect = dynamic_cast<RectTransform*>(caption))
        Tweener::DOAnchorPos(rect, targetScoreVector, 1.5f, false);
    Tweener::DOScale(caption, 1.0f, 1.5f);
}

int EndlessScore::AddPoint(int points) {
    if (doublePoint && doublePoint->activeInHierarchy()) points = Saturated(2LL * points);
    // The score stops at the largest int (as the save file does) rather than wrapping negative.
    const int before = currentPoint;
    currentPoint = Saturated(static_cast<long long>(currentPoint) + points);
    points = Saturated(static_cast<long long>(currentPoint) - before);
    SetLabel(pointText, std::to_string(currentPoint));
    if (pointText && points > 0) {  // the score pulses with every award
        pointText->transform()->SetLocalScale({kScorePulse, kScorePulse, 1});
        Tweener::DOScale(pointText->transform(), 1.0f, kScorePulseSeconds).SetUpdate(true);
    }
    const int targetsBefore = currentScoreLevel;
    SetTargetScore();
    if (currentScoreLevel != targetsBefore) {
        PopIn(targetReachedBadge, kBadgeSeconds);
        // The caption moves on to the next target only when the boss dies: until then it says so.
        SetLabel(targetScoreText, "下一步：击败首领");
    }
    if (!highed && currentPoint > highPoint) PlayNewBestEffect();
    // Once beaten, the best is this run's score: the caption says so at once, as the panel will,
    // and it is kept however the run ends.
    if (currentPoint > highPoint) {
        SetLabel(highPointText, "最高分: {0}", currentPoint);
        if (playerData && !dailyRun_) playerData->RaiseBest(currentPoint);
    }
    if (currentPoint / 100 > bossCount) {
        bossCount += 1;
        EventHandler::ShowBoss.Raise();
        PopIn(bossBanner, kBannerSeconds);
    }
    return points;
}

void EndlessScore::PlayNewBestEffect() {
    if (PointEffect) {
        PointEffect->Stop();
        PointEffect->Play();
    }
    highed = true;
    PopIn(newBestBadge, kBadgeSeconds);
    if (pointText && !PlayerSettings::ReducedMotion())
        Tweener::DOShakePosition(pointText->transform(), 0.8f, 10, 10, 90, false, true,
                                 ShakeRandomness::Full);
}

void EndlessScore::Dead() {
    runEnded_ = true;
    if (auto* ball = FindObjectOfType<PlayerBall>()) ball->IsFailed = true;
    EventHandler::RunFailed.Raise();
    if (deadUI) deadUI->SetActive(true);
    PlayerControlMgr::Instance()->canControl = false;
    const bool best = pointText && NumberIn(highestPointText) < NumberIn(pointText);
    if (newRecordBadge) newRecordBadge->SetActive(false);  // it comes with the new best's moment
    PresentPanel();
    StartRoutine(CountUp(NumberIn(pointText), best));
    if (!best) return;
    SetLabel(highestPointText, pointText->text);
    SaveBestScore(NumberIn(pointText));
    if (saveFailedNote) saveFailedNote->SetActive(playerData && !playerData->saveError().empty());
}

Routine EndlessScore::CountUp(int finalScore, bool best) {
    const float seconds = finalScore > 0 ? kCountUpSeconds : 0;
    for (float t = 0; t < seconds; t += Time::unscaledDeltaTime()) {
        const float left = 1 - t / seconds;
        SetLabel(currentPointText,
                 std::to_string(static_cast<int>(finalScore * (1 - left * left * left))));
        co_await NextFrame{};
    }
    SetLabel(currentPointText, std::to_string(finalScore));
    if (best) NewBestMoment();
}

void EndlessScore::NewBestMoment() {
    if (newRecordBadge) {
        newRecordBadge->SetActive(true);
        Transform* badge = newRecordBadge->transform();
        badge->SetLocalScale({0.2f, 0.2f, 1});
        Tweener::DOScale(badge, 1.0f, kPanelPopSeconds).SetEase(Ease::OutBack).SetUpdate(true);
    }
    if (highestPointText) {
        Transform* line = highestPointText->transform();
        line->SetLocalScale({kBestLinePulse, kBestLinePulse, 1});
        Tweener::DOScale(line, 1.0f, kPanelPopSeconds * 2).SetEase(Ease::OutBack).SetUpdate(true);
    }
    if (PointEffect) {
        Update();  // the sparks start around the card's badge
        PointEffect->Stop();
        PointEffect->Play();
    }
    AudioMgr::Instance()->SetSound("NewBest", true);
}

void EndlessScore::PopIn(const Ref<GameObject>& shown, float seconds) {
    if (!shown) return;
    Transform* piece = shown->transform();
    // Ends a tween still running on the piece, which would otherwise work against the new scale.
    Tweener::Kill(piece);
    shown->SetActive(true);
    // Starts as a strip a fifth of its height at full width, so it unfolds upright; OutBack
    // carries it a little past full size before it settles.
    piece->SetLocalScale({1, 0.2f, 1});
    Tweener::DOScale(piece, 1.0f, kBannerPopSeconds).SetEase(Ease::OutBack).SetUpdate(true);
    StartRoutine(PopOutAfter(shown, seconds));
}

Routine EndlessScore::PopOutAfter(Ref<GameObject> shown, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    if (!shown) co_return;
    Tweener::DOScale(shown->transform(), Vector3{1, 0, 1}, kBannerPopSeconds)
        .SetUpdate(true)
        .OnComplete([shown] {
            if (shown) shown->SetActive(false);
        });
}

void EndlessScore::PresentPanel() {
    if (!deadUI) return;
    // Its canvas goes over the window canvas (tanks, pause button) until the level is left.
    for (Transform* t = deadUI->transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<Canvas>())
            canvas->sortingOrder = kPanelOverWindows;
    deadUI->transform()->SetAsLastSibling();
    for (Transform* piece : deadUI->transform()->children()) {
        Tweener::Kill(piece);
        piece->SetLocalScale({kPanelPopFrom, kPanelPopFrom, 1});
        Tweener::DOScale(piece, 1.0f, kPanelPopSeconds).SetEase(Ease::OutBack).SetUpdate(true);
    }
}

void EndlessScore::GoHome() {
    if (auto* menu = UIMgr::Instance()->GetUIScript<PauseAndContinueWnd>())
        menu->GoHome();
    else
        LevelFlow::Instance()->GoToStart();
}

void EndlessScore::SaveBestScore(int best) {
    if (DailyRun::IsOn()) {
        DailyRun::KeepBest(best);
        return;
    }
    if (!playerData) {
        Log::Error("EndlessScore: no PlayerData to store the best score in");
        return;
    }
    playerData->point = best;
    // A failed write leaves the file as it was: reading it back would lose the score shown.
    if (playerData->SaveByJson()) playerData->LoadFromJson();
    Log::Info("Highest Point: " + std::to_string(playerData->point));
}

void EndlessScore::Restart() { LevelFlow::Instance()->ReloadScene(); }

void EndlessScore::ExitGame() {
    if (MainLoop::CanQuit())
        Application::Quit();
    else
        GoHome();  // a page has no process to end
}

}  // namespace upshot
