#pragma once
// The screen the game plays on. The output (a window's logical screen, or a headless picture) may
// be wider than the game's widest shape: the game then plays in a centred play area of that
// shape, as tall as the output, and what is left on either side are side bars. On an output as
// narrow as the widest shape, or narrower, the play area is the whole output.
//
// Everything the game sees of the screen (Input::screenSize, cameras, canvases, pointer
// positions) is the play area: pixels with the origin at the area's bottom-left corner, y up.
// Only the runners and the renderer deal in output pixels.
#include "platform/base/Math.h"

namespace upshot {

class Screen {
public:
    /// The whole drawing surface, pixels.
    static void SetOutputSize(Vector2 pixels);
    static Vector2 outputSize();
    /// The widest shape the game plays in (width / height); 0 takes any shape.
    static void SetWidestAspect(float widthOverHeight);
    static float widestAspect();

    /// The play area inside the output: lower-left corner and size, output pixels.
    static Rect area();
    /// The play area's size, pixels: the screen the game sees.
    static Vector2 size();
    /// An output point (pixels, bottom-left origin) → the same point in play-area pixels.
    static Vector2 OutputToArea(Vector2 outputPoint);
    /// Whether an output point lies in the play area (its edges included).
    static bool InArea(Vector2 outputPoint);

    /// The logical output for a surface of `pixels`: the same shape, scaled so that the play
    /// area is `areaWidth` wide (an output wider than `widestAspect` is as tall as an area of
    /// that shape; a narrower one is `areaWidth` wide). `pixels` itself when a size is not
    /// positive.
    static Vector2 LogicalOutputFor(Vector2 pixels, float areaWidth, float widestAspect);
};

}  // namespace upshot
