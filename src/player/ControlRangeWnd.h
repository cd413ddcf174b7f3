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

    /// Sets `multiple` (0.05 units/s per pixel).
    void Init() override;
    /// Puts the range graphic under the pointer; the parameters are not used.
    void OnShow(const WndParams& parameters) override;
    void Close() override {}  ///< nothing to tidy: the window keeps its state for the next aim
    void Prepare();  ///< slow motion for the aim
    /// Spends one energy unit and launches the ball by `multiple` × `offset` (units/s); a drag
    /// shorter than `cancelBelow` launches nothing, costs nothing and plays the cancel cue.
    void Launch();
    float cancelBelow = 40;  ///< pixels of drag: a release closer to the aiming centre cancels the aim
    /// Whether a release at this offset from the aiming centre launches the ball.
    bool Launches(Vector3 dragOffset) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PointArrow();
    void StretchArrow();
};

}  // namespace upshot
