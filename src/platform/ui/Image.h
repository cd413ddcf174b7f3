#pragma once
// Image: a sprite (or, without one, a plain rectangle) filling its rect, tinted by `color`.
#include "platform/render/SpriteAsset.h"
#include "platform/ui/Graphic.h"

namespace upshot {

class Image : public Graphic {
    UPSHOT_COMPONENT(Image, Graphic)
public:
    SpriteAsset sprite;  ///< the picture; none draws a plain rectangle in `color`
    bool preserveAspect =
        false;  ///< fit the sprite inside the rect with the sprite's own aspect ratio

    void Draw(const UIDrawContext& context) override;

    /// The part of the local rect the picture covers (canvas units): all of it, or with
    /// `preserveAspect` the largest part of width/height `aspect`, kept at the pivot's side.
    Rect DrawRect(float aspect) const;

private:
    /// The sprite as loaded by `renderer`, or null for none.
    SpritePtr Loaded(RenderSystem& renderer) const;
};

}  // namespace upshot
