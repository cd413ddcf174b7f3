#include "platform/render/SpriteQueue.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/render/BandWorkers.h"
#include "platform/render/PixelBlend.h"

namespace upshot {
namespace {
// Less than this much of a pixel behind the sprites in front showing through changes the
// picture by less than one level of 255: what lies there is left out.
constexpr float kHidden = 1.0f / 256;
// A row's visible tiles are copied as one run across gaps of up to this many tiles (a box costs
// about as much as blending two tiles); wider gaps, as under an emblem in front, are left out.
constexpr int kGapTiles = 2;

/// A renderer that draws with the processor pays for every pixel it copies. A GPU (the page's
/// WebGL, an accelerated window) blends a whole picture about as cheaply as a part of it, so
/// there the search for hidden parts would cost the frame more than it saves.
bool CopiesOnTheProcessor(const Graphics& graphics) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(graphics.Native(), &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

void SpriteQueue::Add(TexturePtr texture, std::shared_ptr<const OpacityMap> opacity, Vector2 center,
                      Vector2 size, const QuadStyle& style) {
    Item item{std::move(texture), std::move(opacity), center, size, style};
    item.tint = Rgba8::From(style.tint);
    const bool copied = item.opacity && style.rotation == 0 && !style.flipX && !style.flipY &&
                        size.x == static_cast<float>(item.opacity->Width()) &&
                        size.y == static_cast<float>(item.opacity->Height());
    if (copied) {
        item.place = {static_cast<int>(std::lround(center.x - size.x * 0.5f)),
                      static_cast<int>(std::lround(center.y - size.y * 0.5f)),
                      item.opacity->Width(), item.opacity->Height()};
    } else {
        item.opacity.reset();
    }
    items_.push_back(std::move(item));
}

void SpriteQueue::Flush(Graphics& graphics) {
    const int width = graphics.Width(), height = graphics.Height();
    columns_ = std::max((width + kTile - 1) / kTile, 0);
    const int rows = std::max((height + kTile - 1) / kTile, 0);
    showing_.resize(static_cast<size_t>(columns_) *
                    static_cast<size_t>(rows));  // each band sets its own rows
    if (!CopiesOnTheProcessor(graphics))
        for (Item& item : items_) item.opacity.reset();  // drawn whole
    SplitIntoBands(rows);
    drawnPixels_ = 0;
    // When every sprite blends in memory (the usual case), each band is searched and blended in
    // one go: the bands share nothing, not even the order of their work.
    const bool allInMemory = std::all_of(items_.begin(), items_.end(), BlendsInMemory);
    const std::optional<PixelScreen> screen =
        allInMemory ? graphics.PixelsInMemory() : std::nullopt;
    auto search = [&](int index) {
        if (index >= static_cast<int>(bands_.size())) return;
        Band& band = bands_[static_cast<size_t>(index)];
        FindVisibleParts(band, width, height);
        if (screen) BlendInBand(band, 0, items_.size(), *screen);
    };
    BandWorkers::ForEach(search);
    if (!screen) DrawInOrder(graphics);
    for (const Band& band : bands_) drawnPixels_ += band.drawnPixels;
    items_.clear();  // lets go of the textures
}

void SpriteQueue::DrawInOrder(Graphics& graphics) {
    for (size_t first = 0; first < items_.size();) {
        const std::optional<PixelScreen> screen =
            BlendsInMemory(items_[first]) ? graphics.PixelsInMemory() : std::nullopt;
        if (!screen) {
            DrawThroughDevice(graphics, first++);
            continue;
        }
        size_t end = first + 1;
        while (end < items_.size() && BlendsInMemory(items_[end])) ++end;
        auto blend = [&](int band) {
            if (band < static_cast<int>(bands_.size()))
                BlendInBand(bands_[static_cast<size_t>(band)], first, end, *screen);
        };
        BandWorkers::ForEach(blend);
        first = end;
    }
}

void SpriteQueue::SplitIntoBands(int rows) {
    const int count = std::max(std::min(BandWorkers::BandCount(), rows), 1);
    bands_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Band& band = bands_[static_cast<size_t>(i)];
        band.firstRow = static_cast<int>(static_cast<long>(rows) * i / count);
        band.endRow = static_cast<int>(static_cast<long>(rows) * (i + 1) / count);
        band.boxes.clear();
        band.parts.resize(items_.size());  // each filled in by the search
        band.drawnPixels = 0;
    }
}

void SpriteQueue::FindVisibleParts(Band& band, int screenWidth, int screenHeight) {
    std::fill(showing_.begin() + static_cast<long>(band.firstRow) * columns_,
              showing_.begin() + static_cast<long>(band.endRow) * columns_,
              1.0f);  // all of the back shows
    // Front to back, each sprite finds what still shows of its place, then hides its share.
    for (size_t index = items_.size(); index-- > 0;)
        if (items_[index].opacity) FindVisibleParts(band, index, screenWidth, screenHeight);
}

void SpriteQueue::FindVisibleParts(Band& band, size_t index, int screenWidth, int screenHeight) {
    const Item& item = items_[index];
    band.parts[index] = {static_cast<std::uint32_t>(band.boxes.size()), 0};
    const Box& at = item.place;
    const int left = std::max(at.x, 0), right = std::min(at.x + at.width, screenWidth);
    const int bottom = std::max(at.y, 0), top = std::min(at.y + at.height, screenHeight);
    if (left >= right || bottom >= top) return;
    const int firstRow = std::max(bottom / kTile, band.firstRow),
              lastRow = std::min((top - 1) / kTile, band.endRow - 1);
    const int pictureTop = at.y + at.height;  // screen row above the picture's first row
    const float hides =
        Clamp01(item.style.tint.a) / 255;  // of what lies behind, per level of least alpha
    const int firstColumn = left / kTile, lastColumn = (right - 1) / kTile;
    for (int row = firstRow; row <= lastRow; ++row) {
        const int rowBottom = row * kTile, rowTop = std::min(rowBottom + kTile, screenHeight);
        // The tile's top-left corner in the picture's pixels (rows from its top); a tile cut by the
        // screen's edge is asked about whole, which can only make it look less covered. The
        // tiles' squares all overlap the picture, so they are read straight along the row.
        const int tileTop = pictureTop - (rowBottom + kTile);
        const OpacityMap::Columns shown = item.opacity->ShowingColumns(tileTop);
        if (shown.first > shown.last) continue;  // nothing of the picture on this row
        // Only the tiles whose squares show something: tile column c starts at picture column
        // c × kTile - at.x (a shift rounds towards minus infinity, also left of the screen).
        const int from = std::max(firstColumn, (shown.first + at.x + kTile - 1) >> kTileShift);
        const int to = std::min(lastColumn, (shown.last + at.x) >> kTileShift);
        const OpacityMap::Square* squares = item.opacity->Row(tileTop);
        const int offset = (OpacityMap::kWindow - 1) - at.x;  // from a screen column to its square
        float* showing = &showing_[static_cast<size_t>(row) * static_cast<size_t>(columns_)];
        const int boxBottom = std::max(bottom, rowBottom), boxTop = std::min(top, rowTop);
        auto addRun = [&](int first, int last) {  // tiles first..last of this row
            const int boxLeft = std::max(left, first * kTile),
                      boxRight = std::min(right, last * kTile + kTile);
            AddVisibleBox(band, index,
                          {boxLeft, boxBottom, boxRight - boxLeft, boxTop - boxBottom});
        };
        int first = -1, last = -1;  // the run of tiles that still show something behind
        for (int column = from; column <= to; ++column) {
            const OpacityMap::Square square = squares[column * kTile + offset];
            if (square.most == 0 || showing[column] < kHidden)
                continue;  // nothing of it here, or hidden
            if (first >= 0 &&
                column - last - 1 > kGapTiles) {  // a gap worth leaving out: a new run
                addRun(first, last);
                first = -1;
            }
            if (first < 0) first = column;
            last = column;
            showing[column] *= 1 - static_cast<float>(square.least) * hides;
        }
        if (first >= 0) addRun(first, last);
    }
}

void SpriteQueue::AddVisibleBox(Band& band, size_t index, Box box) {
    Parts& parts = band.parts[index];
    if (parts.count > 0) {  // the same columns as the row below: one taller box
        Box& below = band.boxes.back();
        if (below.x == box.x && below.width == box.width && below.y + below.height == box.y) {
            below.height += box.height;
            return;
        }
    }
    band.boxes.push_back(box);
    ++parts.count;
}

bool SpriteQueue::BlendsInMemory(const Item& item) {
    return item.opacity && !item.texture->Pixels().empty();
}

void SpriteQueue::BlendInBand(Band& band, size_t first, size_t end, const PixelScreen& screen) {
    for (size_t index = first; index < end; ++index) {
        const Parts parts = band.parts[index];
        if (parts.count == 0) continue;  // most of the screen's sprites lie in other bands
        const Item& item = items_[index];
        const std::uint32_t* picture = item.texture->Pixels().data();
        const int pictureWidth = item.texture->Width(),
                  pictureTop = item.place.y + item.place.height;
        for (std::uint32_t i = parts.first; i < parts.first + parts.count; ++i) {
            const Box& box = band.boxes[i];
            const long pictureRow = pictureTop - (box.y + box.height),
                       screenRow = screen.height - (box.y + box.height);
            const std::uint32_t* from =
                picture + pictureRow * pictureWidth + (box.x - item.place.x);
            std::uint32_t* onto = screen.topLeft + screenRow * screen.pitch + box.x;
            BlendTintedPixels(from, pictureWidth, onto, screen.pitch, box.width, box.height,
                              item.tint);
            band.drawnPixels += static_cast<long>(box.width) * box.height;
        }
    }
}

void SpriteQueue::DrawThroughDevice(Graphics& graphics, size_t index) {
    const Item& item = items_[index];
    if (!item.opacity) {
        graphics.DrawTexture(*item.texture, item.center, item.size, item.style);
        drawnPixels_ += std::lround(std::fabs(item.size.x * item.size.y));
        return;
    }
    const int pictureTop = item.place.y + item.place.height;
    for (const Band& band : bands_) {
        const Parts parts = band.parts[index];
        for (std::uint32_t i = parts.first; i < parts.first + parts.count; ++i) {
            const Box& box = band.boxes[i];
            const PixelBox part{box.x - item.place.x, pictureTop - (box.y + box.height), box.width,
                                box.height};
            graphics.CopyTexturePart(*item.texture, part,
                                     {static_cast<float>(box.x), static_cast<float>(box.y)},
                                     item.style.tint);
            drawnPixels_ += static_cast<long>(box.width) * box.height;
        }
    }
}

}  // namespace upshot
