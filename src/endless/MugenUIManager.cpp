/*
 * Runs the score side of the endless mode: the running total, the next target, the boss
 * announcements and the stored best. Start loads the best score and sets up the labels; after that
 * each AddPoint event goes through AddPoint, which updates the total, then the target, then the
 * new-best effect and last the boss count. A playerDeath event leads to Dead, which compares the
 * score labels and saves a new best. The target caption is refreshed and animated only through
 * SetTargetScoreText and MoveTargetScore, which the scoring path here does not call.
 */
#include "endless/MugenUIManager.h"

#include <string>

#include <fmt/format.h>

#include "core/EventHandler.h"
#include "core/GameProcessControlMgr.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "player/PlayerBall.h"
#include "player/PlayerControlMgr.h"

namespace upshot {

UPSHOT_REFLECT(MugenUIManager) {
    t.Field("pointText", &MugenUIManager::pointText);
    t.Field("highPointText", &MugenUIManager::highPointText);
    t.Field("doublePoint", &MugenUIManager::doublePoint);
    t.Field("topCamera", &MugenUIManager::topCamera);
    t.Field("deadUI", &MugenUIManager::deadUI);
    t.Field("buttonRestart", &MugenUIManager::buttonRestart);
    t.Field("buttonExit", &MugenUIManager::buttonExit);
    t.Field("highestPointText", &MugenUIManager::highestPointText);
    t.Field("currentPointText", &MugenUIManager::currentPointText);
    t.Field("playerData", &MugenUIManager::playerData);
    t.Field("currentPoint", &MugenUIManager::currentPoint);
    t.Field("bossCount", &MugenUIManager::bossCount);
    t.Field("highPoint", &MugenUIManager::highPoint);
    t.Field("highed", &MugenUIManager::highed);
    t.Field("PointEffect", &MugenUIManager::PointEffect);
    t.Field("newGameUI", &MugenUIManager::newGameUI);
    t.Field("addText", &MugenUIManager::addText);
    t.Field("targetScoreText", &MugenUIManager::targetScoreText);
    t.Field("targetScore", &MugenUIManager::targetScore);
    t.Field("targetScoreList", &MugenUIManager::targetScoreList);
    t.Field("currentScoreLevel", &MugenUIManager::currentScoreLevel);
    t.Field("isArriveTargetScore", &MugenUIManager::isArriveTargetScore);
    t.Method("IsArriveTargetScore", &MugenUIManager::IsArriveTargetScore);
    t.Method("AddPoint", &MugenUIManager::AddPoint);
    t.Method("ReturnPoint", &MugenUIManager::ReturnPoint);
    t.Method("SetTargetScore", &MugenUIManager::SetTargetScore);
    t.Method("SetTargetScoreText", &MugenUIManager::SetTargetScoreText);
    t.Method("MoveTargetScore", &MugenUIManager::MoveTargetScore);
    t.Method("Dead", &MugenUIManager::Dead);
    t.Method("Restart", &MugenUIManager::Restart);
    t.Method("ExitGame", &MugenUIManager::ExitGame);
}

namespace {

/// A label's number, 0 when it holds none (the labels are ours, so this is only a guard).
int NumberIn(const Text* label) {
    if (!label) return 0;
    try {
        return std::stoi(label->text);
    } catch (const std::exception&) {
        return 0;
    }
}

void SetLabel(Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void MugenUIManager::OnEnable() {
    EventHandler::AddPoint.Subscribe(this, &MugenUIManager::AddPoint);
    EventHandler::playerDeath.Subscribe(this, &MugenUIManager::Dead);
}

void MugenUIManager::OnDisable() {
    EventHandler::AddPoint.Unsubscribe(this, &MugenUIManager::AddPoint);
    EventHandler::playerDeath.Unsubscribe(this, &MugenUIManager::Dead);
}

void MugenUIManager::Start() {
    if (buttonRestart) buttonRestart->onClick.AddListener([this] { Restart(); });
    if (buttonExit) buttonExit->onClick.AddListener([this] { ExitGame(); });
    if (playerData) {
        playerData->LoadFromJson();
        highPoint = playerData->point;
    }
    ShowHighPoint();
    SetLabel(pointText, std::to_string(currentPoint));
    if (newGameUI) {
        // The hint is for players who have not yet scored: a best of 0 or 1.
        if (highPoint > 1) Destroy(newGameUI.get());
        else newGameUI->SetActive(true);
    }
    if (addText) addText->gameObject()->SetActive(false);
    // Starting at -1 makes the first advance in SetTargetScore land on index 0 of the list.
    currentScoreLevel = -1;
    SetTargetScore();
    // The caption's resting place is noted before MoveTargetScore can shift it; the tween later
    // brings it back here.
    if (targetScoreText)
        if (auto* rect = dynamic_cast<RectTransform*>(targetScoreText->transform()))
            targetScoreVector = rect->anchoredPosition();
}

// highestPointText must hold the bare number because Dead parses it again; the captioned text in
// highPointText would parse as 0.
void MugenUIManager::ShowHighPoint() {
    SetLabel(highestPointText, std::to_string(highPoint));
    SetLabel(highPointText, fmt::format("最高分: {0}", highPoint));
    Log::Info("Highest Point: " + std::to_string(highPoint));
}

// The effect is placed again every frame so that it keeps its spot on the screen while the camera
// moves. On a 1000 by 2000 screen that spot is pixel (150, 1800), near the top left.
void MugenUIManager::Update() {
    Camera* camera = Camera::main();
    if (!PointEffect || !camera) return;
    Vector2 screen = Input::screenSize();
    PointEffect->transform()->SetPosition(camera->ScreenToWorldPoint({0.15f * screen.x, 0.9f * screen.y, 0}));
}

// Moves on by at most one target per call, once the total is equal to or above the current one.
// With a target of 100 and a list whose next entry is 250, a total of 100 raises the flag and
// makes 250 the new target. Only the number changes; the caption keeps its old text until
// SetTargetScoreText runs.
void MugenUIManager::SetTargetScore() {
    Log::Info(fmt::format("targetScore: {0}    currentPoint: {1}", targetScore, currentPoint));
    if (currentPoint < targetScore) return;
    isArriveTargetScore = true;
    currentScoreLevel += 1;
    if (currentScoreLevel < static_cast<int>(targetScoreList.size())) {
        targetScore = targetScoreList[static_cast<size_t>(currentScoreLevel)];
    } else {
        // Past the list the targets keep coming every 300 points.
        currentScoreLevel += 1;
        targetScore += 300;
    }
}

void MugenUIManager::SetTargetScoreText() {
    SetLabel(targetScoreText, fmt::format("目标分数: {0}", targetScore));
}

void MugenUIManager::MoveTargetScore() {
    MoveToCenterInstantly();
    StartRoutine(MoveToTopLeftWithTween());
}

// Offsets the caption half a screen right and down from its anchor. The halves are whole numbers:
// a 1080 by 1921 screen gives (540, -960).
void MugenUIManager::MoveToCenterInstantly() {
    if (!targetScoreText) return;
    auto* rect = dynamic_cast<RectTransform*>(targetScoreText->transform());
    if (!rect) return;
    Vector2 screen = Input::screenSize();
    int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    rect->SetAnchoredPosition({static_cast<float>(width / 2), static_cast<float>(-height / 2)});
}

Routine MugenUIManager::MoveToTopLeftWithTween() {
    if (!targetScoreText) co_return;
    Transform* caption = targetScoreText->transform();
    caption->SetLocalScale({2, 2, 2});
    co_await WaitForSeconds{0.5f};
    if (!targetScoreText) co_return;
    if (auto* rect = dynamic_cast<RectTransform*>(caption))
        Tweener::DOAnchorPos(rect, targetScoreVector, 1.5f, false);
    Tweener::DOScale(caption, 1.0f, 1.5f);
}

// Returns the award after doubling, so callers see what was really added. The label has to be
// rewritten on each award, since Dead takes the final score from it and not from currentPoint.
int MugenUIManager::AddPoint(int points) {
    if (doublePoint && doublePoint->activeInHierarchy()) points *= 2;
    currentPoint += points;
    SetLabel(pointText, std::to_string(currentPoint));
    SetTargetScore();
    if (!highed && currentPoint > highPoint) PlayNewBestEffect();
    // Whole-number division counts the hundreds passed, so a total need not land on one: going
    // from 95 to 105 gives 1 against a bossCount of 0 and calls a boss. One award calls at most
    // one; a jump from 90 to 210 leaves the second for the next award.
    if (currentPoint / 100 > bossCount) {
        bossCount += 1;
        EventHandler::CallShowBossEvent(topCamera ? topCamera->position().y : 0.0f);
    }
    return points;
}

// Setting highed stops AddPoint from coming here again, so the celebration is not restarted by
// each further point. The best score itself is not stored until Dead.
void MugenUIManager::PlayNewBestEffect() {
    if (PointEffect) {
        PointEffect->Stop();
        PointEffect->Play();
    }
    highed = true;
    if (pointText)
        Tweener::DOShakePosition(pointText->transform(), 0.8f, 10, 10, 90, false, true, ShakeRandomness::Full);
}

// The failure flag, the death panel and the control lock are applied whatever the score was; only
// the saving depends on it. A score equal to the best is not saved, and since highestPointText is
// raised before saving, a repeated playerDeath with the same score stops at the comparison.
void MugenUIManager::Dead() {
    if (auto* ball = FindObjectOfType<PlayerBall>()) ball->IsFailed = true;
    if (deadUI) deadUI->SetActive(true);
    if (pointText) SetLabel(currentPointText, pointText->text);
    if (auto* control = PlayerControlMgr::Instance()) control->canControl = false;
    if (!pointText || NumberIn(highestPointText) >= NumberIn(pointText)) return;
    SetLabel(highestPointText, pointText->text);
    SaveBestScore(NumberIn(pointText));
}

// The value is read back after saving, so the log shows what was loaded and not just what was
// handed in.
void MugenUIManager::SaveBestScore(int best) {
    if (!playerData) {
        Log::Error("MugenUIManager: no PlayerData to store the best score in");
        return;
    }
    playerData->point = best;
    playerData->SaveByJson();
    playerData->LoadFromJson();
    Log::Info("Highest Point: " + std::to_string(playerData->point));
}

void MugenUIManager::Restart() {
    if (auto* flow = GameProcessControlMgr::Instance()) flow->ReloadScene();
}

void MugenUIManager::ExitGame() { Application::Quit(); }

}  // namespace upshot
