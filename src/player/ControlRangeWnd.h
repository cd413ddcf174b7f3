#pragma once
// The launch-range window shown while the player aims: placed under the pointer, it turns and
// stretches the direction arrow towards the launch direction and plays the slow-motion sound.
#include "platform/base/Math.h"
#include "ui/BaseWnd.h"

namespace upshot {

class ControlRangeWnd : public BaseWnd {
    UPSHOT_COMPONENT(ControlRangeWnd, BaseWnd)
public:
    Ref<RectTransform> RangeRectTransform;       ///< the range graphic; its position is the aiming centre
    Ref<RectTransform> PromptAreaRectTransform;  ///< the direction arrow, drawn along its local up
    Vector3 offset;                              ///< aiming centre − pointer, screen pixels
    float multiple = 0.05f;                      ///< launch velocity per pixel of drag
    Vector3 enablePosition;                      ///< pointer position when the window became active
    int clickTime = 0;                           ///< times the window has become active

    void Init() override;
    void OnShow(const WndParams& parameters) override;
    void Prepare();  ///< slow motion for the aim

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace upshot
