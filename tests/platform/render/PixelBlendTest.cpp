#include "platform/render/PixelBlend.h"

#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

namespace upshot {
namespace {

// The in-memory blend must give SDL's own blended copy to the bit, whatever the alphas (clear,
// opaque and everything between) and whatever the width (the SIMD loops and their tails).
TEST(PixelBlendTest, BlendsExactlyAsSdlsSoftwareRendererDoes) {
    for (const int width : {1, 3, 4, 7, 8, 13, 37}) {
        const int height = 5;
        std::vector<std::uint32_t> source(static_cast<size_t>(width) * height), target(source.size());
        std::uint32_t seed = 12345u + static_cast<std::uint32_t>(width);
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (size_t i = 0; i < source.size(); ++i) {
            std::uint32_t alpha = next() >> 24;
            if (i % 5 == 0) alpha = 0;
            if (i % 7 == 0) alpha = 255;
            source[i] = alpha << 24 | (next() >> 8);
            target[i] = next();
        }
        const std::vector<std::uint32_t> original = target;
        std::vector<std::uint32_t> bySdl = target;
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(source.data(), width, height, 32, width * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* onto = SDL_CreateRGBSurfaceWithFormatFrom(bySdl.data(), width, height, 32, width * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(from && onto);
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
        ASSERT_EQ(SDL_BlitSurface(from, nullptr, onto, nullptr), 0);
        SDL_FreeSurface(from);
        SDL_FreeSurface(onto);
        BlendPixels(source.data(), width, target.data(), width, width, height);
        for (size_t i = 0; i < target.size(); ++i)
            ASSERT_EQ(target[i], bySdl[i]) << "width " << width << ", pixel " << i << " over source " << std::hex << source[i];
        // The slower loops too: a processor without AVX2 takes the SSE2 one, this one may not.
        const std::vector<PixelRowBlender> ways = EveryPixelRowBlender();
        for (size_t way = 0; way < ways.size(); ++way) {
            std::vector<std::uint32_t> blended = original;
            for (int row = 0; row < height; ++row) ways[way](&source[row * width], &blended[row * width], width);
            EXPECT_EQ(blended, bySdl) << "width " << width << ", way " << way;
        }
    }
}

}  // namespace
}  // namespace upshot
