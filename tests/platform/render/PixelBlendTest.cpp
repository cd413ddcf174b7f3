#include "platform/render/PixelBlend.h"

#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

namespace upshot {
namespace {

/// A source of every kind of alpha (clear, opaque and everything between) and a target, both
/// `width` × `height`, from `seed`.
struct Pictures {
    std::vector<std::uint32_t> source, target;

    Pictures(int width, int height, std::uint32_t seed) {
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
            std::uint32_t alpha = next() >> 24;
            if (i % 5 == 0) alpha = 0;
            if (i % 7 == 0) alpha = 255;
            source.push_back(alpha << 24 | (next() >> 8));
            target.push_back(next());
        }
    }

    /// The target after SDL blits the source over it, tinted by `tint` (ARGB).
    std::vector<std::uint32_t> BlendedBySdl(int width, int height,
                                            std::uint32_t tint = 0xffffffffu) {
        std::vector<std::uint32_t> bySdl = target;
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(source.data(), width, height, 32,
                                                               width * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* onto = SDL_CreateRGBSurfaceWithFormatFrom(bySdl.data(), width, height, 32,
                                                               width * 4, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_TRUE(from && onto);
        if (!from || !onto) return {};
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(from, static_cast<Uint8>(tint >> 16), static_cast<Uint8>(tint >> 8),
                               static_cast<Uint8>(tint));
        SDL_SetSurfaceAlphaMod(from, static_cast<Uint8>(tint >> 24));
        EXPECT_EQ(SDL_BlitSurface(from, nullptr, onto, nullptr), 0);
        SDL_FreeSurface(from);
        SDL_FreeSurface(onto);
        return bySdl;
    }
};

// The in-memory blend must give SDL's own blended copy to the bit, whatever the alphas and
// whatever the width (the SIMD loops and their tails).
TEST(PixelBlendTest, BlendsExactlyAsSdlsSoftwareRendererDoes) {
    for (const int width : {1, 3, 4, 7, 8, 13, 37}) {
        const int height = 5;
        Pictures pictures(width, height, 12345u + static_cast<std::uint32_t>(width));
        const std::vector<std::uint32_t> bySdl = pictures.BlendedBySdl(width, height);
        std::vector<std::uint32_t> target = pictures.target;
        BlendPixels(pictures.source.data(), width, target.data(), width, width, height);
        for (size_t i = 0; i < target.size(); ++i)
            ASSERT_EQ(target[i], bySdl[i]) << "width " << width << ", pixel " << i
                                           << " over source " << std::hex << pictures.source[i];
        // The slower loops too: a processor without AVX2 takes the SSE2 one, this one may not.
        const std::vector<PixelRowBlender> ways = EveryPixelRowBlender();
        for (size_t way = 0; way < ways.size(); ++way) {
            std::vector<std::uint32_t> blended = pictures.target;
            for (int row = 0; row < height; ++row)
                ways[way](&pictures.source[static_cast<size_t>(row * width)],
                          &blended[static_cast<size_t>(row * width)], width);
            EXPECT_EQ(blended, bySdl) << "width " << width << ", way " << way;
        }
    }
}

// A tinted copy has rounding of its own in SDL: tints faint and strong, of the alpha only or
// coloured.
TEST(PixelBlendTest, BlendsTintedCopiesExactlyAsSdlsSoftwareRendererDoes) {
    const int width = 61, height = 7;
    Pictures pictures(width, height, 777u);
    for (const std::uint32_t tint :
         {0x80ffffffu, 0xff40c0ffu, 0x3390ee20u, 0x01ffffffu, 0xfe000000u}) {
        const std::vector<std::uint32_t> bySdl = pictures.BlendedBySdl(width, height, tint);
        std::vector<std::uint32_t> blended = pictures.target;
        const Rgba8 bytes{static_cast<std::uint8_t>(tint >> 16),
                          static_cast<std::uint8_t>(tint >> 8), static_cast<std::uint8_t>(tint),
                          static_cast<std::uint8_t>(tint >> 24)};
        BlendTintedPixels(pictures.source.data(), width, blended.data(), width, width, height,
                          bytes);
        for (size_t i = 0; i < blended.size(); ++i)
            ASSERT_EQ(blended[i], bySdl[i])
                << "tint " << std::hex << tint << ", pixel " << std::dec << i << " source "
                << std::hex << pictures.source[i] << " over " << pictures.target[i];
    }
}

}  // namespace
}  // namespace upshot
