#pragma once
// CanvasScaler: scales a canvas with the screen size. The layout is made for
// `referenceResolution`; on another screen the canvas is scaled by a factor between the width
// ratio and the height ratio (blended on a log scale by `matchWidthOrHeight`: 0 = width,
// 1 = height), and its root rect is the screen divided by that factor.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace upshot {

class CanvasScaler : public Component {
    UPSHOT_COMPONENT(CanvasScaler, Component)
public:
    Vector2 referenceResolution{1080, 1920};  ///< the screen size the layout was made for, pixels
    float matchWidthOrHeight = 0;             ///< 0 follows the width, 1 the height, between blends

    /// Screen pixels per canvas unit on a screen of `screenPixels`.
    float ScaleFactorFor(Vector2 screenPixels) const;
    /// The same rule for any numbers: 2^lerp(log2(w / refW), log2(h / refH), match); 1 when a
    /// size is not positive.
    static float ScaleFactor(Vector2 screenPixels, Vector2 reference, float match);
};

}  // namespace upshot
