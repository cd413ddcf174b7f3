/*
 * Turns a screen size into a canvas scale factor; the component only supplies its two settings to
 * a static function that keeps no state.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/base/PortableMath.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(CanvasScaler) {
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(Vector2 screenPixels) const {
    return ScaleFactor(screenPixels, referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::ScaleFactor(Vector2 screenPixels, Vector2 reference, float match) {
    // The ratios below need positive sizes, as zero or less has no usable logarithm.
    if (screenPixels.x <= 0 || screenPixels.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1;
    // Blending the logarithms makes "half way" mean the same stretch in both directions.
    const float logWidth = PortableMath::Log2(screenPixels.x / reference.x);
    const float logHeight = PortableMath::Log2(screenPixels.y / reference.y);
    // A 2160 x 1920 screen against 1080 x 1920 gives logarithms 1 and 0; a match of 0.5 yields
    // 2^0.5, about 1.41.
    return PortableMath::Exp2(Lerp(logWidth, logHeight, Clamp01(match)));
}

}  // namespace upshot
