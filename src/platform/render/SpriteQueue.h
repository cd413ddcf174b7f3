#pragma once
// The world's sprites of one frame, queued in draw order and drawn once the world is complete.
// Drawing them then leaves out what cannot be seen: the part of a sprite that lies under sprites
// in front of it which together let less than one level in 256 through (an opaque emblem, a
// few stacked glows) is not copied at all. On a software renderer every copied pixel costs,
// and a crowded screen stacks dozens of sprites on each pixel; the picture stays as it was.
//
// Only sprites copied at their picture's own size take part (unturned, unmirrored, with an
// OpacityMap); anything else is drawn as it comes and hides nothing.
#include <memory>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/OpacityMap.h"

namespace upshot {

class SpriteQueue {
public:
    /// Queues `texture` drawn `size` pixels large centred at `center` (Graphics' conventions).
    /// `opacity` describes the texture when it is copied at its own size, else null.
    void Add(TexturePtr texture, std::shared_ptr<const OpacityMap> opacity, Vector2 center, Vector2 size,
             const QuadStyle& style);
    /// Draws what was queued into `graphics`, back to front, and empties the queue.
    void Flush(Graphics& graphics);
    /// Pixels the last Flush copied or drew (what was left out is not counted).
    long DrawnPixels() const { return drawnPixels_; }

private:
    static constexpr int kTile = OpacityMap::kWindow;  ///< pixels: the side of the screen's tiles

    /// A rectangle of whole screen pixels, lower-left corner and size (Graphics' convention).
    struct Box {
        int x, y, width, height;
    };
    struct Item {
        TexturePtr texture;
        std::shared_ptr<const OpacityMap> opacity;  ///< null: drawn whole, hides nothing
        Vector2 center, size;
        QuadStyle style;
        Box place{};                                ///< where a copied item lies on the screen
        size_t firstBox = 0, boxCount = 0;          ///< its visible parts in boxes_
    };

    void FindVisibleParts(Item& item, int screenWidth, int screenHeight, int columns);
    void AddVisibleBox(Item& item, Box box);
    void Draw(Graphics& graphics, const Item& item);

    std::vector<Item> items_;
    std::vector<Box> boxes_;
    std::vector<float> showing_;  ///< per tile, bottom row first: how much of what lies behind still shows
    long drawnPixels_ = 0;
};

}  // namespace upshot
