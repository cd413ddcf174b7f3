/*
 * Serves the picture of a vector shape from PNG strips named by a hash of the shape and its size,
 * and draws the shape afresh when a full readable set is not there. Picture is the reading side:
 * it asks WorthBaking, tries ReadBaked, and on failure notes the request if recording is on before
 * it rasterizes. Save is the writing side. The two meet only through FileName and kStripRows, so a
 * change to either makes earlier files unfindable or wrongly cut.
 */
#include "platform/render/BakedShapes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/render/BandWorkers.h"
#include "platform/render/ImageFile.h"

namespace upshot {
namespace {
// Raise it whenever the rasterizer draws a shape differently, so no earlier bake is read.
constexpr std::uint32_t kRasterizerVersion = 1;

// FNV-1a over the values that decide a picture, each as its exact bits.
class KeyHash {
public:
    // Takes the bytes from the lowest up by shifting, so the key does not depend on the machine's
    // byte order and the one that bakes agrees with the one that reads.
    void Add(std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash_ = (hash_ ^ ((value >> (8 * byte)) & 0xff)) * 0x100000001b3ull;
        }
    }
    // Bits are compared here, not values: 0.0f and -0.0f are equal as numbers but give different
    // keys. The cost is a second bake, not a wrong picture.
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
// One recording for the whole process, made at the first call; RecordMisses, Picture and
// TakeMisses all work on it.
Recording& Misses() {
    static Recording recording;
    return recording;
}

/// Rows `first`..`first + count` of `picture`.
Bitmap Strip(const Bitmap& picture, int first, int count) {
    Bitmap strip(picture.Width(), count);
    // Rows lie without padding, so a strip is a single run of bytes: in a picture 300 pixels wide,
    // row 128 starts at byte 128 * 1200 = 153600. The caller keeps `first + count` within the
    // height.
    std::copy_n(picture.Data() + static_cast<size_t>(first) * picture.Pitch(),
                static_cast<size_t>(count) * picture.Pitch(), strip.Data());
    return strip;
}

/// Reads strip `strip` of a picture `size` large into its rows of `picture`; false with the
/// reason in `error`.
bool ReadStrip(const std::string& path, int strip, Bitmap& picture, std::string& error) {
    const int first = strip * BakedShapes::kStripRows;
    // The last strip may be short: a picture 300 rows high has strip 2 start at row 256 with 44
    // rows left.
    const int rows = std::min(BakedShapes::kStripRows, picture.Height() - first);
    return ImageFile::DecodeRows(path, picture, first, rows, error);
}

// All or nothing: one absent or unreadable strip gives up the whole picture, since a partly filled
// one would show gaps.
std::optional<RasterizedShape> ReadBaked(const VectorShape& shape, int unitWidth, int unitHeight) {
    const int strips = BakedShapes::StripCount(shape, unitWidth, unitHeight);
    // Sized before the threads start, so each strip's reader writes to a string of its own and the
    // vector never moves under them.
    std::vector<std::string> paths, errors(static_cast<size_t>(strips));
    for (int strip = 0; strip < strips; ++strip) {
        paths.push_back(
            ContentPaths::Find(BakedShapes::FileName(shape, unitWidth, unitHeight, strip), {}));
        if (paths.back().empty()) return std::nullopt;  // not baked (or a strip went missing)
    }
    const ShapeRasterizer::PictureSize size = ShapeRasterizer::SizeOf(shape, unitWidth, unitHeight);
    Bitmap picture(size.width, size.height);
    // The first strip on this thread: a file that cannot be read at all is found out before the
    // others are woken, and the picture codec is ready before they use it.
    bool read = ReadStrip(paths[0], 0, picture, errors[0]);
    if (read && strips > 1) {
        // Strips from 1 up are dealt out in turn: with 4 bands and 10 strips, band 0 reads 1, 5
        // and 9 and band 1 reads 2 and 6. A band past the last strip has nothing to do. Each strip
        // fills its own rows of `picture`, so no two bands write the same bytes.
        const int bands = BandWorkers::BandCount();
        auto readBand = [&](int band) {
            for (int strip = 1 + band; strip < strips; strip += bands)
                ReadStrip(paths[strip], strip, picture, errors[strip]);
        };
        BandWorkers::ForEach(readBand);
    }
    // The readers' outcome is carried by `errors` alone. If strip 0 failed, the others were not
    // tried and their strings are empty, so its reason is the one reported.
    for (int strip = 0; strip < strips; ++strip) {
        if (errors[strip].empty()) continue;
        Log::Warningf("Baked picture '{}' cannot be used ({}); the shape is drawn instead",
                      paths[strip], errors[strip]);
        return std::nullopt;
    }
    return ShapeRasterizer::FromPicture(shape, unitWidth, unitHeight, std::move(picture));
}
}  // namespace

bool BakedShapes::WorthBaking(const VectorShape& shape, int unitWidth, int unitHeight) {
    constexpr float kWidestPlainGlow = 16;  // pixels: a narrower glow is a thin band, soon shaded
    // The glow radius is a fraction of the unit's shorter side: 0.1 on a 256 by 200 unit is 20
    // pixels, above the limit of 16, and the area of 51200 passes 128 * 128 = 16384.
    return static_cast<long>(unitWidth) * unitHeight >= kSmallestBakedArea &&
           shape.glowRadius * static_cast<float>(std::min(unitWidth, unitHeight)) >
               kWidestPlainGlow;
}

std::uint64_t BakedShapes::Key(const VectorShape& shape, int unitWidth, int unitHeight) {
    // Whatever changes the drawn picture has to be added below; a field left out would let two
    // different shapes share one file. The order of the calls is part of the key as well.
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

int BakedShapes::StripCount(const VectorShape& shape, int unitWidth, int unitHeight) {
    const int height = ShapeRasterizer::SizeOf(shape, unitWidth, unitHeight).height;
    // Rounds up so a partial strip counts: 300 rows give 427 / 128 = 3, while exactly 256 give 383
    // / 128 = 2.
    return (height + kStripRows - 1) / kStripRows;
}

std::string BakedShapes::FileName(const VectorShape& shape, int unitWidth, int unitHeight,
                                  int strip) {
    // Sixteen hex digits and the closing zero.
    char key[17];
    std::snprintf(key, sizeof key, "%016llx",
                  static_cast<unsigned long long>(Key(shape, unitWidth, unitHeight)));
    return "Sprites/Baked/" + std::to_string(unitWidth) + "x" + std::to_string(unitHeight) + "-" +
           key + "-" + std::to_string(strip) + ".png";
}

bool BakedShapes::Save(const VectorShape& shape, int unitWidth, int unitHeight,
                       const Bitmap& picture, const std::string& generatedRoot) {
    // Stops at the first strip that fails and leaves the earlier ones on disk; ReadBaked does not
    // accept a set with a strip missing.
    for (int strip = 0, first = 0; first < picture.Height(); ++strip, first += kStripRows) {
        const std::string path =
            generatedRoot + "/" + FileName(shape, unitWidth, unitHeight, strip);
        if (!ImageFile::SavePNG(
                Strip(picture, first, std::min(kStripRows, picture.Height() - first)), path))
            return false;
    }
    return true;
}

RasterizedShape BakedShapes::Picture(const VectorShape& shape, int unitWidth, int unitHeight) {
    if (!WorthBaking(shape, unitWidth, unitHeight))
        return ShapeRasterizer::Rasterize(shape, unitWidth, unitHeight);
    if (std::optional<RasterizedShape> baked = ReadBaked(shape, unitWidth, unitHeight))
        return std::move(*baked);
    // Reached when a strip is absent and also when one could not be read. The same shape asked for
    // twice is noted twice.
    if (Misses().on) Misses().misses.push_back({shape, unitWidth, unitHeight});
    return ShapeRasterizer::Rasterize(shape, unitWidth, unitHeight);
}

void BakedShapes::RecordMisses(bool on) { Misses().on = on; }

std::vector<BakedShapes::Miss> BakedShapes::TakeMisses() {
    std::vector<Miss> taken;
    // Swapping hands over the list without copying it and leaves an empty one behind; whether
    // recording is on does not change.
    taken.swap(Misses().misses);
    return taken;
}

}  // namespace upshot
