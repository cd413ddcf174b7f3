#pragma once
// The card a power-up's description shows on when the ball takes it: a small dark card with the
// prop's own picture beside its text, in a strip of the screen where no piece ever is (below the
// death line). The prop fades the text in and out; the card and the icon follow the text's alpha,
// so one fade rules all of it.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Graphic;
class Image;
class SpriteRenderer;
class Text;

class PropCard : public Component {
    UPSHOT_COMPONENT(PropCard, Component)
public:
    Ref<Text> label;        ///< the description ("#PropText"), whose alpha the card follows
    Ref<Image> iconRing;    ///< takes the picture of the prop's child "Ring"
    Ref<Image> iconEmblem;  ///< takes the picture of the prop's child "Emblem"

    /// The card shows the picture of `prop` (its "Ring" and "Emblem" children) from now on.
    void ShowIconOf(const GameObject& prop);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Faded {
        Ref<Graphic> graphic;
        float alpha;  ///< its own alpha at full show
    };
    /// `to` draws what `from` draws (and is switched off when there is nothing to copy).
    void CopyPicture(const SpriteRenderer* from, Image* to);

    std::vector<Faded> faded_;  ///< the card's pictures, the label excepted
};

}  // namespace upshot
