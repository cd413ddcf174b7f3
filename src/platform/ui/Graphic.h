#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). It has the colour, whether the
// pointer can hit it, and the press tint a button puts on it. Graphics draw on their object's
// RectTransform; on a plain Transform they draw nothing.
#include "platform/base/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace upshot {

class RectTransform;
class RenderSystem;

/// What a canvas hands its graphics when it draws them.
struct UIDrawContext {
    RenderSystem& renderer;
    float canvasScale = 1;  ///< screen pixels per canvas unit
    const Texture* white =
        nullptr;  ///< a white texture for plain rectangles (null: none could be made)
};

class Graphic : public Component {
    UPSHOT_COMPONENT(Graphic, Component)
public:
    Color color = Color::White();  ///< the picture's or text's colour, with alpha
    bool raycastTarget = true;     ///< the pointer hits it (and so it blocks what lies below)

    /// The object's rect, or nullptr when the object has a plain Transform.
    RectTransform* rectTransform() const;
    /// A second colour multiplied in when drawing: a button's press feedback. Not saved, and
    /// `color` stays as the game set it.
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color stateTint() const { return stateTint_; }
    /// `color` times the state tint: what ends up on screen.
    Color drawColor() const;

    /// Draws the graphic on its rect; the canvas calls it in hierarchy order.
    virtual void Draw(const UIDrawContext& context) = 0;

protected:
    void Awake() override;

private:
    Color stateTint_ = Color::White();
};

}  // namespace upshot
