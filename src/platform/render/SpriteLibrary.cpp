/*
 * Turns a name or description into a shared Sprite once, then turns that sprite and a pixel size
 * into a texture and a place to draw it. Draw runs the whole path: ChooseRaster picks a cache key,
 * FrameOf finds or makes the picture, TintedFrame may swap in a coloured copy, and Placed works
 * out centre and size. Plain and tinted pictures share rasters_ and its capacity, while
 * firstAsked_ holds sizes and tints still waiting to prove steady. BeginFrame has to run once per
 * screen frame, because without it frame_ stands still and nothing waiting ever counts as steady.
 */
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/ContentPaths.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/render/BakedShapes.h"
#include "platform/render/ImageFile.h"

namespace upshot {
namespace {
constexpr int kExactSizeLimit = 64;    // pixels: below this every whole size gets its own picture
constexpr int kStepsPerOctave = 16;    // above it, sizes step by 2^(1/16), about 4.4%
constexpr int kLargestSize = 2048;     // pixels: a bigger rounded size is drawn scaled up from this
constexpr int kLongestOwnSide = 8192;  // pixels: a picture of its own is no longer (a wall)
// The limit itself still passes: 8192 x 512 is exactly 4194304 pixels and may have its own
// picture, 2049 x 2048 may not.
constexpr long kLargestOwnArea = 2048L * 2048L;  // pixels: and no larger

bool EndsWith(const std::string& text, std::string_view tail) {
    // The length test comes first because compare throws when its start lies past the end, as it
    // would for a text shorter than the tail.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

SpriteLibrary::SpriteLibrary(Graphics& graphics) : graphics_(graphics) {}

int SpriteLibrary::QuantizeSize(float pixels) {
    pixels = std::fabs(pixels);
    if (!(pixels >= 0.5f)) return 0;  // also catches NaN
    if (pixels <= kExactSizeLimit) return static_cast<int>(std::lround(pixels));
    // Rounding happens on the exponent, so the steps grow with the size. For 100 pixels, log2 is
    // about 6.644, times 16 is 106.3, rounded to 106, and 2^(106/16) gives 99; 101 pixels falls on
    // step 107 and gives 103.
    const float step = std::round(std::log2(pixels) * kStepsPerOctave);
    const long size = std::lround(std::exp2(step / kStepsPerOctave));
    return static_cast<int>(std::min<long>(size, kLargestSize));
}

void SpriteLibrary::SetCacheCapacity(int textures) {
    // At least 1, since a negative count would become a huge size_t and the cache would never
    // evict.
    capacity_ = static_cast<size_t>(std::max(textures, 1));
}

SpritePtr SpriteLibrary::Load(const std::string& name) {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    const std::string path = ContentPaths::Find("Sprites/" + name, {".json", ".png"});
    SpritePtr sprite;
    if (path.empty()) {
        Log::Errorf("Sprite '{}' not found (looked for Sprites/{}.json and .png under {})", name,
                    name, ContentPaths::ContentRoot());
        sprite = MakePlaceholder(name);
    } else {
        sprite = LoadFile(name, path);
    }
    // A placeholder is remembered like any other sprite, so a bad name logs its error once and the
    // files are not looked for again.
    byName_[name] = sprite;
    return sprite;
}

SpritePtr SpriteLibrary::LoadFile(const std::string& name, const std::string& path) {
    if (EndsWith(path, ".json")) return LoadVectorFile(name, path);
    return LoadPngFile(name, path);
}

SpritePtr SpriteLibrary::LoadVectorFile(const std::string& name, const std::string& path) {
    std::string error;
    const std::optional<nlohmann::json> description = ReadJsonFile(path, kContentJsonDepth, error);
    if (!description) {
        Log::Errorf("Sprite '{}': '{}' {}", name, path, error);
        return MakePlaceholder(name);
    }
    std::optional<VectorShape> shape = VectorShape::FromJson(*description, error);
    if (!shape) {
        Log::Errorf("Sprite '{}' in '{}': {}", name, path, error);
        return MakePlaceholder(name);
    }
    return MakeVector(name, std::move(*shape));
}

SpritePtr SpriteLibrary::LoadPngFile(const std::string& name, const std::string& path) {
    const std::optional<Bitmap> image = ImageFile::Load(path);  // names the file itself on failure
    // A failed load and a failed texture both leave this null and end in the same placeholder.
    TexturePtr texture = image ? graphics_.CreateTexture(*image) : nullptr;
    if (!texture) return MakePlaceholder(name);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->picture = std::move(texture);
    sprite->id = nextId_++;
    return sprite;
}

SpritePtr SpriteLibrary::FromDescription(const nlohmann::json& description,
                                         std::string_view context) {
    if (description.is_string()) return Load(description.get<std::string>());
    // The JSON text is the key, so equal descriptions in different templates share one sprite and
    // its pictures. Objects keep their members sorted, so the order they were written in makes no
    // difference. For a broken description, only the first context to use it appears in the log.
    std::string key = description.dump();
    if (auto it = inline_.find(key); it != inline_.end()) return it->second;
    std::string error;
    std::optional<VectorShape> shape = VectorShape::FromJson(description, error);
    SpritePtr sprite;
    if (shape) {
        sprite = MakeVector("(inline)", std::move(*shape));
    } else {
        Log::Errorf("Sprite described in '{}': {}", context, error);
        sprite = MakePlaceholder("(inline)");
    }
    inline_.emplace(std::move(key), sprite);
    return sprite;
}

SpritePtr SpriteLibrary::MakeVector(std::string name, VectorShape shape) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->shape = std::move(shape);
    sprite->id = nextId_++;
    return sprite;
}

SpritePtr SpriteLibrary::MakePlaceholder(std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->shape = VectorShape::Placeholder();
    sprite->placeholder = true;
    // Placeholders need an id of their own too: they are rasterized like other vector shapes, and
    // rasters_ tells sprites apart by id alone.
    sprite->id = nextId_++;
    return sprite;
}

void SpriteLibrary::BeginFrame() {
    // With the test below, a size noted in frame 5 survives the start of frame 6, where asking
    // again makes it steady, and is dropped at the start of frame 7.
    ++frame_;
    // A size asked for only in a frame before the last one was a step of an animation.
    std::erase_if(firstAsked_, [this](const auto& entry) { return entry.second + 1 < frame_; });
}

SpriteFrame SpriteLibrary::Frame(const Sprite& sprite, Vector2 pixelSize) {
    // A PNG has one texture for every size and bypasses the raster cache; it is stretched to
    // whatever size is asked.
    if (sprite.picture) return {sprite.picture, {1, 1}, false, nullptr};
    if (!sprite.shape) return {};
    return FrameOf(sprite, ChooseRaster(sprite, pixelSize));
}

SpriteFrame SpriteLibrary::FrameOf(const Sprite& sprite, const RasterKey& key) {
    if (key.width == 0 || key.height == 0) return {};
    // Counts uses rather than frames, so no two cached pictures share a lastUse and the oldest is
    // always a single one.
    ++useClock_;
    if (auto it = rasters_.find(key); it != rasters_.end()) {
        it->second.lastUse = useClock_;
        return {it->second.texture, it->second.drawScale, key.exact, it->second.opacity};
    }
    return MakeRaster(sprite, key);
}

SpriteLibrary::RasterKey SpriteLibrary::ChooseRaster(const Sprite& sprite, Vector2 pixelSize) {
    const int width = static_cast<int>(std::lround(std::fabs(pixelSize.x)));
    const int height = static_cast<int>(std::lround(std::fabs(pixelSize.y)));
    const RasterKey exact{sprite.id, width, height, true};
    // One side rounding to zero empties both, which FrameOf takes as nothing to draw. No key of
    // width 0 is ever stored, and HasAnyRaster relies on that.
    if (!(width >= 1 && height >= 1)) return {sprite.id, 0, 0, true};
    const RasterKey rounded{sprite.id, QuantizeSize(pixelSize.x), QuantizeSize(pixelSize.y), false};
    if (rounded.width == width && rounded.height == height)
        return exact;  // small: whole pixels anyway
    // The sides are tested before the area, so the product is at most 8192 x 8192 and fits even a
    // 32-bit long.
    if (width > kLongestOwnSide || height > kLongestOwnSide ||
        static_cast<long>(width) * height > kLargestOwnArea)
        return rounded;
    // The first picture of a sprite is made at its exact size at once, so something that stands
    // still is sharp from its first frame. If it then grows from 100 to 101 pixels, it is
    // stretched from the 103 picture until 101 is asked for in two frames running.
    if (rasters_.contains(exact) || !HasAnyRaster(sprite.id)) return exact;
    // A new size of a sprite already shown: steady once it is asked for again in a later frame.
    return AskedBefore(exact) ? exact : rounded;
}

bool SpriteLibrary::AskedBefore(const RasterKey& key) {
    const auto [asked, fresh] = firstAsked_.try_emplace(key, frame_);
    // Several draws of one size within a frame are not proof of steadiness; only a later frame is.
    if (fresh || asked->second == frame_) return false;
    // The note has done its work, as the caller now makes the picture. If that fails, the wait
    // starts again.
    firstAsked_.erase(asked);
    return true;
}

bool SpriteLibrary::HasAnyRaster(std::uint64_t sprite) const {
    // Works because sprite is the first member compared in RasterKey: this key sorts before every
    // stored picture of the sprite, so the entry found is either one of its own or belongs to a
    // later sprite.
    const auto it = rasters_.lower_bound(RasterKey{sprite, 0, 0, false});
    return it != rasters_.end() && it->first.sprite == sprite;
}

SpriteFrame SpriteLibrary::MakeRaster(const Sprite& sprite, const RasterKey& key) {
    RasterizedShape raster = BakedShapes::Picture(*sprite.shape, key.width, key.height);
    ++rasterizeCount_;
    TexturePtr texture = graphics_.CreateTexture(raster.image);
    // Nothing is cached on failure, so the next draw tries again.
    if (!texture) return {};
    auto opacity = key.exact ? std::make_shared<const OpacityMap>(raster.image) : nullptr;
    // Room is made before the insertion, so the new picture can't be the one thrown out.
    if (rasters_.size() >= capacity_) EvictLeastRecentlyUsed();
    rasters_.emplace(key, Raster{texture, raster.drawScale, opacity, useClock_});
    return {std::move(texture), raster.drawScale, key.exact, std::move(opacity)};
}

void SpriteLibrary::EvictLeastRecentlyUsed() {
    // A scan of the whole cache, paid only when a picture is added to a full one.
    auto oldest = std::min_element(
        rasters_.begin(), rasters_.end(),
        [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    if (oldest != rasters_.end()) rasters_.erase(oldest);
}

SpriteLibrary::Placed SpriteLibrary::Place(const Sprite& sprite, Vector2 center, Vector2 size,
                                           Color tint) {
    return Placed(Frame(sprite, size), center, size, tint);
}

SpriteLibrary::Placed SpriteLibrary::PlaceSteadyTint(const Sprite& sprite, Vector2 center,
                                                     Vector2 size, Color tint) {
    if (sprite.picture || !sprite.shape) return Place(sprite, center, size, tint);
    const RasterKey key = ChooseRaster(sprite, size);
    SpriteFrame frame = FrameOf(sprite, key);
    const Rgba8 bytes = Rgba8::From(tint);
    // Only exact pictures are worth tinting, as a rounded one is likely to be replaced soon. White
    // is compared after rounding to bytes, and has to be turned away here because its key would
    // equal that of the untinted picture.
    if (!frame.texture || !key.exact || bytes == Rgba8{255, 255, 255, 255})
        return Placed(frame, center, size, tint);
    bool baked = false;
    frame = TintedFrame(key, bytes, std::move(frame), &baked);
    // The tint is applied exactly once: white is left over when the picture already carries it,
    // otherwise the caller still has to apply it.
    return Placed(std::move(frame), center, size, baked ? Color::White() : tint);
}

SpriteFrame SpriteLibrary::TintedFrame(const RasterKey& key, Rgba8 tint, SpriteFrame untinted,
                                       bool* baked) {
    RasterKey tinted = key;
    // Packed as red, green, blue, alpha from the top byte down: 255, 128, 0, 255 becomes
    // 0xff8000ff.
    tinted.tint = static_cast<std::uint32_t>(tint.r) << 24 |
                  static_cast<std::uint32_t>(tint.g) << 16 |
                  static_cast<std::uint32_t>(tint.b) << 8 | tint.a;
    ++useClock_;
    if (auto it = rasters_.find(tinted); it != rasters_.end()) {
        it->second.lastUse = useClock_;
        *baked = true;
        return {it->second.texture, it->second.drawScale, true, it->second.opacity};
    }
    // Until the tint has lasted into a second frame, baked stays false. A colour that changes
    // every frame therefore never fills the cache with copies.
    if (!AskedBefore(tinted)) return untinted;
    // Tints with the rounded bytes rather than the caller's floats, so the picture depends on
    // nothing but its key.
    const Color bytes = tint.ToColor();
    TexturePtr texture = graphics_.TintedCopy(*untinted.texture, bytes);
    if (!texture) return untinted;
    // A translucent tint hides less of what lies behind, so the map is faded by the same alpha.
    auto opacity = untinted.opacity
                       ? std::make_shared<const OpacityMap>(untinted.opacity->Faded(bytes.a))
                       : nullptr;
    if (rasters_.size() >= capacity_) EvictLeastRecentlyUsed();
    rasters_.emplace(tinted, Raster{texture, untinted.drawScale, opacity, useClock_});
    *baked = true;
    return {std::move(texture), untinted.drawScale, true, std::move(opacity)};
}

SpriteLibrary::Placed::Placed(SpriteFrame placedFrame, Vector2 at, Vector2 asked, Color leftTint)
    : frame(std::move(placedFrame)), center(at), size(asked), tint(leftTint) {
    if (!frame.texture) return;
    if (!frame.ownSize) {
        size = {asked.x * frame.drawScale.x, asked.y * frame.drawScale.y};
        return;
    }
    // At the picture's own size with its corner on a whole pixel: copied, not resampled.
    const float w = static_cast<float>(frame.texture->Width()),
                h = static_cast<float>(frame.texture->Height());
    // A picture 5 pixels wide asked at x = 10 has its corner at 7.5, which rounds to 8, and the
    // centre moves to 10.5.
    const Vector2 corner{std::round(at.x - w * 0.5f), std::round(at.y - h * 0.5f)};
    center = {corner.x + w * 0.5f, corner.y + h * 0.5f};
    // The texture's size replaces the asked one, but the asked sign is kept because a negative
    // side means mirrored.
    size = {std::copysign(w, asked.x), std::copysign(h, asked.y)};
}

void SpriteLibrary::Draw(const Sprite& sprite, Vector2 center, Vector2 size,
                         const QuadStyle& style) {
    const Placed placed = PlaceSteadyTint(sprite, center, size, style.tint);
    if (!placed.frame.texture) return;
    const Texture& texture = *placed.frame.texture;
    // The plain copy can't turn or mirror, so anything rotated, flipped or of negative size goes
    // through DrawTexture below.
    if (placed.frame.ownSize && style.rotation == 0 && !style.flipX && !style.flipY && size.x > 0 &&
        size.y > 0) {
        const Vector2 corner{placed.center.x - placed.size.x * 0.5f,
                             placed.center.y - placed.size.y * 0.5f};
        graphics_.CopyTexturePart(texture, {0, 0, texture.Width(), texture.Height()}, corner,
                                  placed.tint);
        return;
    }
    QuadStyle drawn = style;
    // The style's own tint must not reach DrawTexture, or a baked colour would be multiplied in
    // twice.
    drawn.tint = placed.tint;
    graphics_.DrawTexture(texture, placed.center, placed.size, drawn);
}

}  // namespace upshot
