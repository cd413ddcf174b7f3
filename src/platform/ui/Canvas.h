#pragma once
// Canvas: the root of a UI tree, drawn over the world as a screen overlay. Its own rect covers
// the whole screen (in canvas units: the screen divided by the CanvasScaler's factor, or the
// screen in pixels without a scaler) and it is placed and scaled so that canvas units land on
// screen pixels. It draws the images and texts below it in hierarchy order (children over their
// parents, later siblings over earlier ones); canvases with a higher `sortingOrder` draw over
// lower ones and get the pointer first.
//
// A canvas inside another canvas is part of the outer one: it is laid out and drawn with it.
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace upshot {

class Graphic;
class RectTransform;
struct UIDrawContext;

class Canvas : public Component, public RenderLayer {
    UPSHOT_COMPONENT(Canvas, Component)
public:
    int sortingOrder = 0;  ///< higher draws on top and is hit first

    /// Screen pixels per canvas unit, as of the last layout.
    float scaleFactor() const;
    RectTransform* rectTransform() const;  ///< nullptr (nothing drawn) on a plain Transform
    /// The outermost active canvas this one belongs to (itself when it is not nested).
    const Canvas* rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }

    /// Covers the screen (root canvases) and lays out every rect below.
    void Layout();
    /// The topmost active raycast target below that screen point (pixels), or nullptr.
    Graphic* Raycast(Vector2 screenPoint) const;

    int layerOrder() const override { return sortingOrder; }
    void DrawLayer(RenderSystem& renderer) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CoverScreen(RectTransform& rect, Vector2 screenPixels);
    void DrawTree(const Transform& node, const UIDrawContext& context) const;
    /// The keyboard focus around `around` (screen pixels).
    static void DrawFocusRing(Rect around, const UIDrawContext& context);
    const Texture* WhiteTexture(Graphics& graphics);

    float scaleFactor_ = 1;
    TexturePtr white_;
    const Graphics* whiteDevice_ = nullptr;  ///< the device `white_` was made on
};

}  // namespace upshot
