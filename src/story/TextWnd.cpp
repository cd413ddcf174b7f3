#include "story/TextWnd.h"

#include "core/LevelFlow.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "player/PlayerControlMgr.h"

namespace upshot {

UPSHOT_REFLECT(TextWnd) {
    t.Field("texts", &TextWnd::texts);
    t.Field("textIndex", &TextWnd::textIndex);
    t.Field("isStart", &TextWnd::isStart);
    t.Field("time", &TextWnd::time);
    t.Field("endTime", &TextWnd::endTime);
    t.Method("ShowText", &TextWnd::ShowText);
}

void TextWnd::Init() {
    textIndex = 0;
    isStart = false;
    time = 0;
    endTime = 2;
}

void TextWnd::ShowText() {
    for (auto& page : texts)
        if (page) page->SetActive(false);
    if (textIndex < 0 || textIndex >= static_cast<int>(texts.size()) ||
        !texts[static_cast<size_t>(textIndex)])
        return;
    GameObject* page = texts[static_cast<size_t>(textIndex)].get();
    page->SetActive(true);
    if (auto* animator = page->GetComponent<Animator>()) animator->SetTrigger("start");
    isStart = true;
}

// The reading time runs on real time: the same in slow motion or paused.
void TextWnd::Update() {
    if (!isStart) return;
    time += Time::unscaledDeltaTime();
    if (time <= endTime) return;
    // Cleared before the routine starts, so one showing starts one wait and not another each
    // frame.
    isStart = false;
    time = 0;
    if (textIndex <= 3) StartRoutine(WaitForPress());
}

bool TextWnd::IsPressing() {
    const PlayerControlMgr* control = PlayerControlMgr::IfPresent();
    return control && control->isPressing;
}

Routine TextWnd::WaitForPress() {
    // A press already held when the wait begins counts at once. The page outlives a level's
    // controls, so it waits on while there are none.
    while (!IsPressing()) co_await NextFrame{};
    LevelFlow::Instance()->NextLevel();
    // The page goes with its level: fading out, it would still cover the next level's first frames.
    if (textIndex >= 0 && textIndex < static_cast<int>(texts.size()) &&
        texts[static_cast<size_t>(textIndex)])
        texts[static_cast<size_t>(textIndex)]->SetActive(false);
    ++textIndex;
    co_await NextFrame{};
}

}  // namespace upshot
