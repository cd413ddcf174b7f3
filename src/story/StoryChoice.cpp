/*
 * Sets up the story panel from saved progress and turns each button into a chapter number for
 * Choose, which hides the panel and hands the number to the story button. Chapters count from 1
 * while the button list counts from 0, and 0 stands for the opening clip. Show must run each time
 * the panel opens, because the locks and the chapter name are only worked out there.
 */
#include "story/StoryChoice.h"

#include "core/StoryProgress.h"
#include "platform/base/Settings.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "story/StoryModeButton.h"

namespace upshot {

UPSHOT_REFLECT(StoryChoice) {
    t.Field("story", &StoryChoice::story);
    t.Field("continueButton", &StoryChoice::continueButton);
    t.Field("continueChapter", &StoryChoice::continueChapter);
    t.Field("chapterButtons", &StoryChoice::chapterButtons);
    t.Method("Show", &StoryChoice::Show);
    t.Method("BtnContinue", &StoryChoice::BtnContinue);
    t.Method("BtnStartOver", &StoryChoice::BtnStartOver);
    t.Method("BtnBack", &StoryChoice::BtnBack);
}

void StoryChoice::Awake() {
    for (size_t i = 0; i < chapterButtons.size(); ++i)
        if (Button* button = chapterButtons[i].get()) {
            // Captured by value, so each listener keeps its own number: the button at index 0
            // chooses chapter 1.
            const int chapter = static_cast<int>(i) + 1;
            button->onClick.AddListener([this, chapter] { Choose(chapter); });
        }
}

std::string StoryChoice::ChapterName(int chapter) const {
    // A chapter outside the list, or one whose slot is empty, yields an empty name.
    if (chapter < 1 || chapter > static_cast<int>(chapterButtons.size()) ||
        !chapterButtons[chapter - 1])
        return {};
    const Text* label =
        chapterButtons[chapter - 1]->gameObject()->GetComponentInChildren<Text>(true);
    return label ? label->text : std::string();
}

void StoryChoice::Show() {
    const bool complete = Settings::Current().storyComplete;
    // A completed story opens all chapters, whatever the furthest one recorded.
    const int furthest = complete ? StoryProgress::kChapters : StoryProgress::Furthest();
    if (continueButton) continueButton->gameObject()->SetActive(!complete);
    if (continueChapter) continueChapter->text = ChapterName(furthest);
    // With furthest at 2, indexes 0 and 1 take presses and later ones do not.
    for (size_t i = 0; i < chapterButtons.size(); ++i)
        if (chapterButtons[i]) chapterButtons[i]->interactable = static_cast<int>(i) < furthest;
    gameObject()->SetActive(true);
}

// Progress is read again at the press, not remembered from Show.
void StoryChoice::BtnContinue() { Choose(StoryProgress::Furthest()); }
void StoryChoice::BtnStartOver() { Choose(0); }
void StoryChoice::BtnBack() { gameObject()->SetActive(false); }

void StoryChoice::Choose(int chapter) {
    // The panel closes even when no story button is linked.
    gameObject()->SetActive(false);
    if (story) story->LeaveFor(chapter);
}

void StoryChoice::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) BtnBack();
}

}  // namespace upshot
