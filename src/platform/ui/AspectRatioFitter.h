#pragma once
// AspectRatioFitter: keeps its rect the largest one of a given shape that fits inside the
// parent's rect, centred. UI placed inside it stays on a picture of that shape, such as a
// cutscene shown whole on a screen of another shape, whatever the screen.
#include "platform/scene/Component.h"

namespace upshot {

class RectTransform;

class AspectRatioFitter : public Component {
    UPSHOT_COMPONENT(AspectRatioFitter, Component)
public:
    float aspectRatio = 1;  ///< width / height of the rect kept

    /// Fits the rect to the parent's now (each frame does it too, after the frame's updates).
    void Fit();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    RectTransform* OwnRect() const;
};

}  // namespace upshot
