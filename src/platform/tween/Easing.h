#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) is turned into the share of
// the way its value has travelled. OutQuad (fast start, gentle stop) is the default of every tween.
namespace upshot {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

class Easing {
public:
    /// The eased share for `progress` (clamped to 0..1); 0 at 0 and 1 at 1 for every curve.
    /// The Back and Elastic curves overshoot in between.
    static float Evaluate(Ease ease, float progress);
    /// The curve without overshoot that goes the same way: Back, Elastic and Bounce become
    /// Cubic ones; the others stay as they are.
    static Ease WithoutOvershoot(Ease ease);
};

}  // namespace upshot
