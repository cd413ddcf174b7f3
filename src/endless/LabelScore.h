#pragma once
// A smaller score keeper with the same event role: the score lives only in its label, and a boss
// is announced whenever the total lands on a multiple of a hundred.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class RichText;

class LabelScore : public Component {
    UPSHOT_COMPONENT(LabelScore, Component)
public:
    Ref<RichText> pointText;      ///< the score, a plain decimal number
    Ref<GameObject> doublePoint;  ///< while active, points count double
    Ref<Transform> topCamera;     ///< its height goes with ShowBoss

    /// Credits `points` (doubled under the indicator); returns the points actually added.
    int AddPoint(int points);
    int ReturnPoint() const;  ///< the number in the label, points

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace upshot
