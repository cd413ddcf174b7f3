#pragma once
// The launch-range window shown while the player aims: placed under the pointer, it measures the
// aim (aiming centre − pointer), turns and stretches the direction arrow along it and plays the
// slow-motion sound. A key's or pad's aim has no pointer: it is steered (Steer), centred on the
// ball, and shows the same way. The launch itself is the launch control's (PlayerControlMgr).
#include "platform/base/Math.h"
#include "ui/BaseWnd.h"

namespace upshot {

class ControlRangeWnd : public BaseWnd {
    UPSHOT_COMPONENT(ControlRangeWnd, BaseWnd)
public:
    Ref<RectTransform>
        RangeRectTransform;  ///< the range graphic; its position is the aiming centre
    Ref<RectTransform> PromptAreaRectTransform;  ///< the direction arrow, drawn along its local up
    Vector3 offset;                              ///< aiming centre − pointer, screen pixels
    Vector3 enablePosition;                      ///< pointer position when the window became active
    int clickTime = 0;                           ///< times the window has become active

    /// Puts the range graphic under the pointer; the parameters are not used.
    void OnShow(const WndParams& parameters) override;
    void Close() override {}  ///< nothing to tidy: the window keeps its state for the next aim
    /// Where the aim began (the range graphic), screen pixels; the pointer without the graphic.
    Vector3 AimCentre() const;
    /// Shows the aim `aim` (aiming centre − pointer, pixels) from `centre` instead of following
    /// the pointer, until the window closes.
    void Steer(Vector3 centre, Vector3 aim);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// Where the aim's pointer is: the real one, or the steered aim's.
    Vector3 Pointer() const;
    void PointArrow();
    void StretchArrow();

    bool steered_ = false;
    Vector3 steeredPointer_{0, 0, 0};
};

}  // namespace upshot
