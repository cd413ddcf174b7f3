#pragma once
// Pictures of the large vector sprites a first screen shows, made at build time (tools/sprites)
// into the generated content, so a run need not shade millions of pixels before its first frame.
// A file is named for what it shows: its unit size and a key hashed from the shape's whole
// description, that size and the rasterizer's version, so a shape changed since the bake is never
// shown from a stale file. A missing file, or one that cannot be read or is not the size the
// rasterizer makes, is no error a player sees: the picture is rasterized as it would be anyway.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/ShapeRasterizer.h"
#include "platform/render/VectorShape.h"

namespace upshot {

class BakedShapes {
public:
    /// Pixels of the unit square: a smaller picture is shaded sooner than a file is read.
    static constexpr long kSmallestBakedArea = 128L * 128L;

    /// Whether `shape` with its unit square `unitWidth` × `unitHeight` pixels is worth a file: a
    /// large picture with a wide glow. Each pixel of a glow is shaded on its own, while the
    /// clear and solid parts of a picture cost less to shade than to read.
    static bool WorthBaking(const VectorShape& shape, int unitWidth, int unitHeight);
    /// The key of `shape` drawn with its unit square `unitWidth` × `unitHeight` pixels.
    static std::uint64_t Key(const VectorShape& shape, int unitWidth, int unitHeight);
    /// Rows of the picture in each of its files: the strips of a large glow are read side by
    /// side on several threads.
    static constexpr int kStripRows = 128;
    /// How many files the picture of `shape` at that size is kept in.
    static int StripCount(const VectorShape& shape, int unitWidth, int unitHeight);
    /// The file of strip `strip` (from the top), relative to the generated content:
    /// "Sprites/Baked/<w>x<h>-<key in hex>-<strip>.png".
    static std::string FileName(const VectorShape& shape, int unitWidth, int unitHeight, int strip);
    /// Writes `picture`, the shape rasterized at that size, into its files under `generatedRoot`;
    /// false (and an error line) if one cannot be written.
    static bool Save(const VectorShape& shape, int unitWidth, int unitHeight, const Bitmap& picture,
                     const std::string& generatedRoot);

    /// The picture of `shape` at that size: its baked file's when there is a good one (a bad
    /// one is a warning line), else rasterized now.
    static RasterizedShape Picture(const VectorShape& shape, int unitWidth, int unitHeight);

    /// A picture worth baking that was asked for and had no file (for the baking tool).
    struct Miss {
        VectorShape shape;
        int unitWidth = 0, unitHeight = 0;
    };
    /// From now on, note (or stop noting) the pictures worth baking that had no file.
    static void RecordMisses(bool on);
    /// The misses noted so far; the list starts again empty.
    static std::vector<Miss> TakeMisses();
};

}  // namespace upshot
