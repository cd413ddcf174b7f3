#pragma once
// Loads sprites by content name and keeps them: content/Sprites/<name>.json (a vector shape,
// format in VectorShape.h) or content/Sprites/<name>.png. A missing or broken sprite is one error
// line naming it and a magenta placeholder, and the game goes on.
//
// Vector sprites are rasterized at the pixel size they are drawn at and the textures are kept,
// keyed by (sprite, pixel size): drawing the same things again costs no new work. A picture of
// the drawn size itself (rounded to whole pixels) is drawn as it is, which the software renderer
// copies without resampling. A size that changes from frame to frame (a pop, a grow) would need
// a new picture every frame, so a sprite's new size takes a picture of its own only once it is
// asked for again in a later frame; until then it is stretched from a picture of a rounded size
// (whole pixels up to 64, then steps of about 4%) that a smooth growth reuses. The least
// recently used textures go when the cache is full.
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

namespace upshot {

class SpriteLibrary {
public:
    explicit SpriteLibrary(Graphics& graphics);

    /// The sprite called `name` (e.g. "Ball" for content/Sprites/Ball.json or .png), loaded once.
    SpritePtr Load(const std::string& name);
    /// A sprite from a template: a JSON object describes a vector shape in place, a string names
    /// a content sprite. `context` (e.g. the template's path) names the culprit in error lines.
    SpritePtr FromDescription(const nlohmann::json& description, std::string_view context);

    /// The texture that shows `sprite` drawn `pixelSize` pixels large (absolute values are used).
    SpriteFrame Frame(const Sprite& sprite, Vector2 pixelSize);
    /// A new frame of the screen begins: sizes asked for in the one before count as steady.
    void BeginFrame();
    /// What drawing `sprite` `size` pixels large centred at `center` puts on the screen: the
    /// frame, and the centre and size to draw its texture at (Graphics::DrawTexture).
    struct Placed {
        SpriteFrame frame;  ///< no texture: nothing to draw
        Vector2 center, size;
        Color tint = Color::White();  ///< what is left to tint the texture with when drawing it

        /// `frame` for a sprite asked `size` large at `center`: where its texture goes.
        Placed(SpriteFrame frame, Vector2 center, Vector2 size, Color tint);
    };
    /// Placed to be drawn tinted by `tint` (the caller applies placed.tint).
    Placed Place(const Sprite& sprite, Vector2 center, Vector2 size, Color tint = Color::White());
    /// Same, for a tint that stays as it is from frame to frame (a sprite's colour, not a
    /// particle's fade): once seen in the frame before, the tint goes into a picture of its own
    /// and placed.tint is white, as the software renderer copies an untinted picture about three
    /// times as fast.
    Placed PlaceSteadyTint(const Sprite& sprite, Vector2 center, Vector2 size, Color tint);
    /// Draws `sprite` `size` pixels large centred at `center` (screen pixels, bottom-left origin);
    /// a negative size component mirrors it.
    void Draw(const Sprite& sprite, Vector2 center, Vector2 size, const QuadStyle& style = {});

    int CachedTextureCount() const {
        return static_cast<int>(rasters_.size());
    }                                                       ///< vector pictures kept
    int RasterizeCount() const { return rasterizeCount_; }  ///< shapes rasterized so far
    void SetCacheCapacity(int textures);                    ///< default 256

    /// The pixel size a requested size is rounded to before rasterizing (0 for nothing to draw).
    static int QuantizeSize(float pixels);

private:
    struct RasterKey {
        std::uint64_t sprite;
        int width, height;
        bool exact;  ///< drawn at the size it was made for, not stretched from a rounded size
        std::uint32_t tint = kUntinted;  ///< RGBA, 8 bits each, multiplied into the picture
        auto operator<=>(const RasterKey&) const = default;
    };
    static constexpr std::uint32_t kUntinted = 0xffffffff;
    struct Raster {
        TexturePtr texture;
        Vector2 drawScale;
        std::shared_ptr<const OpacityMap> opacity;  ///< pictures of their own size only
        std::uint64_t lastUse;
    };

    SpritePtr LoadFile(const std::string& name, const std::string& path);
    SpritePtr LoadVectorFile(const std::string& name, const std::string& path);
    SpritePtr LoadPngFile(const std::string& name, const std::string& path);
    SpritePtr MakeVector(std::string name, VectorShape shape);
    SpritePtr MakePlaceholder(std::string name);
    /// The key of the picture to draw `sprite` at `pixelSize` with (width 0: nothing to draw).
    RasterKey ChooseRaster(const Sprite& sprite, Vector2 pixelSize);
    /// Whether `key` was asked for in an earlier frame too (it is noted for the next one if not).
    bool AskedBefore(const RasterKey& key);
    SpriteFrame FrameOf(const Sprite& sprite, const RasterKey& key);
    /// The picture for `key` tinted by `tint`, once the tint is steady; the untinted one until
    /// then.
    SpriteFrame TintedFrame(const RasterKey& key, Rgba8 tint, SpriteFrame untinted, bool* baked);
    bool HasAnyRaster(std::uint64_t sprite) const;
    SpriteFrame MakeRaster(const Sprite& sprite, const RasterKey& key);
    void EvictLeastRecentlyUsed();

    Graphics& graphics_;
    std::unordered_map<std::string, SpritePtr> byName_;
    std::unordered_map<std::string, SpritePtr> inline_;  ///< by the description's JSON text
    std::map<RasterKey, Raster> rasters_;
    std::map<RasterKey, std::uint64_t>
        firstAsked_;  ///< exact sizes not made yet: the frame they were first asked in
    std::uint64_t nextId_ = 1;
    std::uint64_t useClock_ = 0;
    std::uint64_t frame_ = 0;
    int rasterizeCount_ = 0;
    size_t capacity_ = 256;
};

}  // namespace upshot
