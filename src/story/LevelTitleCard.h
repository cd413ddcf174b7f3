#pragma once
// A story level's name, said twice: on the card that opens the level (it plays its own
// animation and puts itself away) and on the small label that stays in the HUD band. The scene
// names the level once, here; the template (Res/Story/LevelTitle) holds the labels.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Text;

class LevelTitleCard : public Component {
    UPSHOT_COMPONENT(LevelTitleCard, Component)
public:
    std::string chapter;    ///< which level, e.g. "第一关" (scene)
    std::string title;      ///< what it teaches, e.g. "发射" (scene)
    Ref<Text> cardChapter;  ///< the card's labels (template)
    Ref<Text> cardTitle;
    Ref<Text> bandChapter;  ///< the HUD band's labels (template)
    Ref<Text> bandTitle;

protected:
    void Start() override;
};

}  // namespace upshot
