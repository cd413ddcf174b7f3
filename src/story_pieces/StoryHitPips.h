#pragma once
// StoryHitPips: shows how many contacts the level obstacle above still needs. Its children are
// the pips: the first (requiredCount - hitCount) of them are shown. With `fadeWithBody` the pips
// take the alpha of the obstacle's own sprite (the fading obstacle's ghost phase).
#include "platform/scene/Component.h"

namespace upshot {

class StoryHitPips : public Component {
    UPSHOT_COMPONENT(StoryHitPips, Component)
public:
    bool fadeWithBody = false;  ///< pips follow the alpha of the obstacle's sprite

    /// Contacts the obstacle above still needs (0 when broken or when there is none).
    int HitsLeft() const;

protected:
    void LateUpdate() override;

private:
    void ShowPips(int hitsLeft);
    void FollowBodyAlpha();
    int shown_ = -1;
};

}  // namespace upshot
