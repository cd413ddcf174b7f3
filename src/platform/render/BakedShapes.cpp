#include "platform/render/BakedShapes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/render/ImageFile.h"

namespace upshot {
namespace {
// Raise it whenever the rasterizer draws a shape differently, so no earlier bake is read.
constexpr std::uint32_t kRasterizerVersion = 1;

// FNV-1a over the values that decide a picture, each as its exact bits.
class KeyHash {
public:
    void Add(std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash_ = (hash_ ^ ((value >> (8 * byte)) & 0xff)) * 0x100000001b3ull;
        }
    }
    void Add(float value) {
        std::uint32_t bits = 0;  // std::bit_cast is newer than the page's C++ library
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }
    void Add(int value) { Add(static_cast<std::uint32_t>(value)); }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

struct Recording {
    bool on = false;
    std::vector<BakedShapes::Miss> misses;
};
Recording& Misses() {
    static Recording recording;
    return recording;
}

std::optional<RasterizedShape> ReadBaked(const VectorShape& shape, int unitWidth, int unitHeight) {
    const std::string name = BakedShapes::FileName(shape, unitWidth, unitHeight);
    const std::string path = ContentPaths::Find(name, {});
    if (path.empty()) return std::nullopt;
    std::string error;
    std::optional<Bitmap> picture = ImageFile::Decode(path, error);
    if (!picture) {
        Log::Warningf("Baked picture '{}' cannot be read ({}); the shape is drawn instead", path, error);
        return std::nullopt;
    }
    std::optional<RasterizedShape> baked = ShapeRasterizer::FromPicture(shape, unitWidth, unitHeight, std::move(*picture));
    if (!baked) Log::Warningf("Baked picture '{}' is not the shape's size; the shape is drawn instead", path);
    return baked;
}
}  // namespace

bool BakedShapes::WorthBaking(const VectorShape& shape, int unitWidth, int unitHeight) {
    constexpr float kWidestPlainGlow = 16;  // pixels: a narrower glow is a thin band, soon shaded
    return static_cast<long>(unitWidth) * unitHeight >= kSmallestBakedArea &&
           shape.glowRadius * static_cast<float>(std::min(unitWidth, unitHeight)) > kWidestPlainGlow;
}

std::uint64_t BakedShapes::Key(const VectorShape& shape, int unitWidth, int unitHeight) {
    KeyHash hash;
    hash.Add(kRasterizerVersion);
    hash.Add(unitWidth);
    hash.Add(unitHeight);
    hash.Add(static_cast<int>(shape.kind));
    hash.Add(shape.cornerRadius);
    hash.Add(static_cast<int>(shape.points.size()));
    for (const Vector2& point : shape.points) {
        hash.Add(point.x);
        hash.Add(point.y);
    }
    hash.Add(shape.fill);
    hash.Add(shape.outlineWidth);
    hash.Add(shape.outlineColor);
    hash.Add(shape.glowRadius);
    hash.Add(shape.glowColor);
    return hash.Value();
}

std::string BakedShapes::FileName(const VectorShape& shape, int unitWidth, int unitHeight) {
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(Key(shape, unitWidth, unitHeight)));
    return "Sprites/Baked/" + std::to_string(unitWidth) + "x" + std::to_string(unitHeight) + "-" + key + ".png";
}

RasterizedShape BakedShapes::Picture(const VectorShape& shape, int unitWidth, int unitHeight) {
    if (!WorthBaking(shape, unitWidth, unitHeight)) return ShapeRasterizer::Rasterize(shape, unitWidth, unitHeight);
    if (std::optional<RasterizedShape> baked = ReadBaked(shape, unitWidth, unitHeight)) return std::move(*baked);
    if (Misses().on) Misses().misses.push_back({shape, unitWidth, unitHeight});
    return ShapeRasterizer::Rasterize(shape, unitWidth, unitHeight);
}

void BakedShapes::RecordMisses(bool on) { Misses().on = on; }

std::vector<BakedShapes::Miss> BakedShapes::TakeMisses() {
    std::vector<Miss> taken;
    taken.swap(Misses().misses);
    return taken;
}

}  // namespace upshot
