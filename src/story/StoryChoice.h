#pragma once
// The start window's story panel, for a player who has been in the story before: go on from the
// furthest chapter reached ("继续故事", with that chapter's name under it), play a chapter already
// reached again, start over from the opening clip ("从头开始"), or go back ("返回", Escape). A
// chapter not yet reached shows but takes no press. Once the story is complete there is nothing
// to go on to: every chapter is open and the panel offers them and the opening clip.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Button;
class StoryModeButton;
class Text;

class StoryChoice : public Component {
    UPSHOT_COMPONENT(StoryChoice, Component)
public:
    Ref<StoryModeButton> story;  ///< the way into the story, which leaves for the choice
    Ref<Button> continueButton;  ///< "继续故事"
    Ref<Text> continueChapter;   ///< the name of the chapter it goes on to
    std::vector<Ref<Button>>
        chapterButtons;  ///< chapters 1..4 in order; each carries its name as its label

    /// Shows the panel as the player's progress stands.
    void Show();
    void BtnContinue();
    void BtnStartOver();
    void BtnBack();

protected:
    void Awake() override;
    void Update() override;

private:
    void Choose(int chapter);  // 0: the opening clip
    /// The name a chapter's button wears ("第二关").
    std::string ChapterName(int chapter) const;
};

}  // namespace upshot
