/*
 * Gives drawable UI components their shared base: access to the rect, the tinted colour and an
 * error at Awake when the rect is missing.
 */
#include "platform/ui/Graphic.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace upshot {

UPSHOT_REFLECT(Graphic) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Multiplies channel by channel, so a white tint changes nothing and two alphas of 0.5 draw at
// 0.25.
Color Graphic::drawColor() const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
            color.a * stateTint_.a};
}

void Graphic::Awake() {
    if (!rectTransform())
        Log::Errorf("{} has a {} but no RectTransform: it is not drawn", gameObject()->Path(),
                    GetType().name);
}

}  // namespace upshot
