#include "story/TextWnd.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Reflect.h"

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
    if (textIndex < 0 || textIndex >= static_cast<int>(texts.size()) || !texts[static_cast<size_t>(textIndex)]) return;
    GameObject* page = texts[static_cast<size_t>(textIndex)].get();
    page->SetActive(true);
    if (auto* animator = page->GetComponent<Animator>()) animator->SetTrigger("start");
    isStart = true;
}

}  // namespace upshot
