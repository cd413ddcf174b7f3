#include "platform/render/SpriteQueue.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace upshot {
namespace {
// Less than this much of a pixel behind the sprites in front showing through changes the
// picture by less than one level of 255: what lies there is left out.
constexpr float kHidden = 1.0f / 256;

/// A renderer that draws with the processor pays for every pixel it copies. A GPU (the page's
/// WebGL, an accelerated window) blends a whole picture about as cheaply as a part of it, so
/// there the search for hidden parts would cost the frame more than it saves.
bool CopiesOnTheProcessor(const Graphics& graphics) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(graphics.Native(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

void SpriteQueue::Add(TexturePtr texture, std::shared_ptr<const OpacityMap> opacity, Vector2 center, Vector2 size,
                      const QuadStyle& style) {
    Item item{std::move(texture), std::move(opacity), center, size, style};
    const bool copied = item.opacity && style.rotation == 0 && !style.flipX && !style.flipY &&
                        size.x == static_cast<float>(item.opacity->Width()) &&
                        size.y == static_cast<float>(item.opacity->Height());
    if (copied) {
        item.place = {static_cast<int>(std::lround(center.x - size.x * 0.5f)),
                      static_cast<int>(std::lround(center.y - size.y * 0.5f)), item.opacity->Width(),
                      item.opacity->Height()};
    } else {
        item.opacity.reset();
    }
    items_.push_back(std::move(item));
}

void SpriteQueue::Flush(Graphics& graphics) {
    const int width = graphics.Width(), height = graphics.Height();
    const int columns = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    showing_.assign(static_cast<size_t>(std::max(columns, 0)) * static_cast<size_t>(std::max(rows, 0)), 1.0f);
    boxes_.clear();
    if (!CopiesOnTheProcessor(graphics))
        for (Item& item : items_) item.opacity.reset();  // drawn whole
    // Front to back, each sprite finds what still shows of its place, then hides its share.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->opacity) FindVisibleParts(*it, width, height, columns);
    drawnPixels_ = 0;
    for (const Item& item : items_) Draw(graphics, item);
    items_.clear();  // lets go of the textures
}

void SpriteQueue::FindVisibleParts(Item& item, int screenWidth, int screenHeight, int columns) {
    item.firstBox = boxes_.size();
    item.boxCount = 0;
    const Box& at = item.place;
    const int left = std::max(at.x, 0), right = std::min(at.x + at.width, screenWidth);
    const int bottom = std::max(at.y, 0), top = std::min(at.y + at.height, screenHeight);
    if (left >= right || bottom >= top) return;
    const float tintAlpha = Clamp01(item.style.tint.a);
    const int pictureTop = at.y + at.height;  // screen row above the picture's first row
    for (int row = bottom / kTile; row <= (top - 1) / kTile; ++row) {
        const int rowBottom = row * kTile, rowTop = std::min(rowBottom + kTile, screenHeight);
        int first = -1, last = -1;  // tiles of this row that still show something behind
        // The tile's top-left corner in the picture's pixels (rows from its top); a tile cut by the
        // screen's edge is asked about whole, which can only make it look less covered.
        const int tileTop = pictureTop - (rowBottom + kTile);
        for (int column = left / kTile; column <= (right - 1) / kTile; ++column) {
            const int tileLeft = column * kTile - at.x;
            if (item.opacity->IsClear(tileLeft, tileTop)) continue;  // nothing of it here
            float& showing = showing_[static_cast<size_t>(row) * static_cast<size_t>(columns) + column];
            if (showing < kHidden) continue;
            if (first < 0) first = column;
            last = column;
            showing *= 1 - item.opacity->LeastAlpha(tileLeft, tileTop) * tintAlpha;
        }
        if (first < 0) continue;
        const int boxLeft = std::max(left, first * kTile), boxRight = std::min(right, last * kTile + kTile);
        const int boxBottom = std::max(bottom, rowBottom), boxTop = std::min(top, rowTop);
        AddVisibleBox(item, {boxLeft, boxBottom, boxRight - boxLeft, boxTop - boxBottom});
    }
}

void SpriteQueue::AddVisibleBox(Item& item, Box box) {
    if (item.boxCount > 0) {  // the same columns as the row below: one taller box
        Box& below = boxes_.back();
        if (below.x == box.x && below.width == box.width && below.y + below.height == box.y) {
            below.height += box.height;
            return;
        }
    }
    boxes_.push_back(box);
    ++item.boxCount;
}

void SpriteQueue::Draw(Graphics& graphics, const Item& item) {
    if (!item.opacity) {
        graphics.DrawTexture(*item.texture, item.center, item.size, item.style);
        drawnPixels_ += std::lround(std::fabs(item.size.x * item.size.y));
        return;
    }
    const int pictureTop = item.place.y + item.place.height;
    for (size_t i = item.firstBox; i < item.firstBox + item.boxCount; ++i) {
        const Box& box = boxes_[i];
        const PixelBox part{box.x - item.place.x, pictureTop - (box.y + box.height), box.width, box.height};
        graphics.CopyTexturePart(*item.texture, part, {static_cast<float>(box.x), static_cast<float>(box.y)},
                                 item.style.tint);
        drawnPixels_ += static_cast<long>(box.width) * box.height;
    }
}

}  // namespace upshot
