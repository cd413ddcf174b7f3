#pragma once
// The world's sprites of one frame, queued in draw order and drawn once the world is complete.
// Drawing them then leaves out what cannot be seen: the part of a sprite that lies under sprites
// in front of it which together let less than one level in 256 through (an opaque emblem, a
// few stacked glows) is not copied at all. On a software renderer every copied pixel costs,
// and a crowded screen stacks dozens of sprites on each pixel; the picture stays as it was.
//
// Only sprites copied at their picture's own size take part (unturned, unmirrored, with an
// OpacityMap); anything else is drawn as it comes and hides nothing. The screen is cut into
// horizontal bands that share nothing: the search and, on a screen in memory, the blending of
// untinted copies run for several bands at once (BandWorkers).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/OpacityMap.h"

namespace upshot {

class SpriteQueue {
public:
    /// Queues `texture` drawn `size` pixels large centred at `center` (Graphics' conventions).
    /// `opacity` describes the texture when it is copied at its own size, else null.
    void Add(TexturePtr texture, std::shared_ptr<const OpacityMap> opacity, Vector2 center,
             Vector2 size, const QuadStyle& style);
    /// Draws what was queued into `graphics`, back to front, and empties the queue.
    void Flush(Graphics& graphics);
    /// Pixels the last Flush copied or drew (what was left out is not counted).
    long DrawnPixels() const { return drawnPixels_; }

private:
    static constexpr int kTile = OpacityMap::kWindow;  ///< pixels: the side of the screen's tiles
    static constexpr int kTileShift = 3;
    static_assert(kTile == 1 << kTileShift);

    /// A rectangle of whole screen pixels, lower-left corner and size (Graphics' convention).
    struct Box {
        int x, y, width, height;
    };
    struct Item {
        TexturePtr texture;
        std::shared_ptr<const OpacityMap> opacity;  ///< null: drawn whole, hides nothing
        Vector2 center, size;
        QuadStyle style;
        Box place{};   ///< where a copied item lies on the screen
        Rgba8 tint{};  ///< style.tint in bytes, as it is blended
    };
    /// Where an item's visible parts in one band are in the band's boxes.
    struct Parts {
        std::uint32_t first = 0, count = 0;
    };
    /// What shows of the queued sprites in a band of the screen's tile rows.
    struct Band {
        int firstRow = 0, endRow = 0;  ///< tile rows, bottom first
        std::vector<Box> boxes;
        std::vector<Parts> parts;  ///< by item (of items with an opacity map only)
        long drawnPixels = 0;
    };

    void SplitIntoBands(int rows);
    void FindVisibleParts(Band& band, int screenWidth, int screenHeight);
    void FindVisibleParts(Band& band, size_t index, int screenWidth, int screenHeight);
    static void AddVisibleBox(Band& band, size_t index, Box box);
    /// Whether an item's visible parts go straight into the screen's pixels.
    static bool BlendsInMemory(const Item& item);
    /// Blends the visible parts in `band` of items [first, end), all of which blend in memory.
    void BlendInBand(Band& band, size_t first, size_t end, const PixelScreen& screen);
    void DrawThroughDevice(Graphics& graphics, size_t index);
    /// Draws the items back to front once the search is done: runs that blend in memory band by
    /// band, the others through the device between them.
    void DrawInOrder(Graphics& graphics);

    std::vector<Item> items_;
    std::vector<Band> bands_;
    std::vector<float>
        showing_;      ///< per tile, bottom row first: how much of what lies behind still shows
    int columns_ = 0;  ///< tiles across the screen
    long drawnPixels_ = 0;
};

}  // namespace upshot
