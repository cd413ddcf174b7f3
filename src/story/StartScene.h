#pragma once
// The start scene the story returns to (Level_Start): before its first frame the title music
// plays again at full volume (the closing clip had turned it down) and the energy tanks and the
// dialogue the story left open are closed, so the start window stands alone.
#include <string>

#include "platform/scene/Component.h"

namespace upshot {

class StartScene : public Component {
    UPSHOT_COMPONENT(StartScene, Component)
public:
    std::string music = "Level_1";  ///< the title music, Res/Audio/<music>

protected:
    void Start() override;
};

}  // namespace upshot
