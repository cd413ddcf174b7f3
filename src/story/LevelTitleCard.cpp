/*
 * Copies the level's chapter and title into the card's and the band's labels once, when the scene
 * starts, so later changes to the strings do not reach the labels.
 */
#include "story/LevelTitleCard.h"

#include "platform/scene/Reflect.h"
#include "platform/ui/Text.h"

namespace upshot {

UPSHOT_REFLECT(LevelTitleCard) {
    t.Field("chapter", &LevelTitleCard::chapter);
    t.Field("title", &LevelTitleCard::title);
    t.Field("cardChapter", &LevelTitleCard::cardChapter);
    t.Field("cardTitle", &LevelTitleCard::cardTitle);
    t.Field("bandChapter", &LevelTitleCard::bandChapter);
    t.Field("bandTitle", &LevelTitleCard::bandTitle);
}

namespace {
// A label that is not linked is skipped, so a template may leave some out.
void Say(const Ref<Text>& label, const std::string& words) {
    if (label) label->text = words;
}
}  // namespace

void LevelTitleCard::Start() {
    Say(cardChapter, chapter);
    Say(cardTitle, title);
    Say(bandChapter, chapter);
    Say(bandTitle, title);
}

}  // namespace upshot
