#include "platform/render/PixelBlend.h"

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#define UPSHOT_X86_BLEND 1
#include <immintrin.h>
#endif

namespace upshot {
namespace {

// SDL's rule, per channel: (source × alpha) / 256 + (target × (255 − alpha)) / 256, each
// product shifted down before the two are added; the alpha channel takes 255 for its own
// factor; a clear pixel leaves the target as it is and an opaque one replaces it.
void BlendRow(const std::uint32_t* source, std::uint32_t* target, int width) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t s = source[x], d = target[x];
        const std::uint32_t a = s >> 24, rest = 255 - a;
        if (a == 0) continue;
        if (a == 255) {
            target[x] = s;
            continue;
        }
        const std::uint32_t redBlue = ((((s & 0xff00ffu) * a) >> 8) & 0xff00ffu) +
                                      ((((d & 0xff00ffu) * rest) >> 8) & 0xff00ffu);
        const std::uint32_t green =
            ((((s & 0xff00u) * a) >> 8) & 0xff00u) + ((((d & 0xff00u) * rest) >> 8) & 0xff00u);
        const std::uint32_t alpha = (((a * 255u) >> 8) + (((d >> 24) * rest) >> 8)) << 24;
        target[x] = redBlue | green | alpha;
    }
}

// SDL's rule for a tinted copy, per channel: the source × its tint / 255, the colour then × the
// source's alpha / 255 unless opaque, plus the target × (255 − alpha) / 255; the alpha channel
// the same with the alpha for its colour. A pixel the tint leaves clear changes nothing.
void BlendTintedRow(const std::uint32_t* source, std::uint32_t* target, int width,
                    std::uint32_t tint) {
    const std::uint32_t tintA = tint >> 24, tintR = (tint >> 16) & 0xffu,
                        tintG = (tint >> 8) & 0xffu, tintB = tint & 0xffu;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t s = source[x];
        const std::uint32_t a = (s >> 24) * tintA / 255;
        if (a == 0) continue;
        std::uint32_t r = ((s >> 16) & 0xffu) * tintR / 255, g = ((s >> 8) & 0xffu) * tintG / 255,
                      b = (s & 0xffu) * tintB / 255;
        const std::uint32_t rest = 255 - a, d = target[x];
        if (a < 255) {
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
        }
        r += rest * ((d >> 16) & 0xffu) / 255;
        g += rest * ((d >> 8) & 0xffu) / 255;
        b += rest * (d & 0xffu) / 255;
        target[x] = (a + rest * (d >> 24) / 255) << 24 | r << 16 | g << 8 | b;
    }
}

#ifdef UPSHOT_X86_BLEND
// The same rule in 16-bit lanes, two halves of eight pixels (four on processors without AVX2).
// The two loops are the same steps at two register widths, written out for each: one body in
// the compiler's vector types, made for both, blended a screen 25 to 75 % slower with g++ 12.
// Keep them in step; the blend test holds each to SDL's arithmetic.
/// Eight pixels blended, `d` the target's.
__attribute__((target("avx2"))) __m256i Blend8Avx2(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i alphaLane =
        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i a32 = _mm256_srli_epi32(s, 24);
    __m256i halves[2];
    for (int half = 0; half < 2; ++half) {
        const __m256i s16 = half ? _mm256_unpackhi_epi8(s, zero) : _mm256_unpacklo_epi8(s, zero);
        const __m256i d16 = half ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
        __m256i a16 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xff), 0xff);
        const __m256i rest16 = _mm256_sub_epi16(full, a16);
        a16 = _mm256_or_si256(_mm256_andnot_si256(alphaLane, a16), alphaLane);
        halves[half] = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, a16), 8),
                                        _mm256_srli_epi16(_mm256_mullo_epi16(d16, rest16), 8));
    }
    __m256i blended = _mm256_packus_epi16(halves[0], halves[1]);
    blended = _mm256_blendv_epi8(blended, s, _mm256_cmpeq_epi32(a32, _mm256_set1_epi32(255)));
    return _mm256_blendv_epi8(blended, d, _mm256_cmpeq_epi32(a32, zero));
}

// The last few pixels of a row go through masked loads and stores: a row of a sprite's
// visible part is often only a few dozen pixels long, and one pixel at a time its tail cost
// as much as the rest.
__attribute__((target("avx2"))) void BlendRowAvx2(const std::uint32_t* source,
                                                  std::uint32_t* target, int width) {
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + x));
        if (_mm256_testz_si256(s, _mm256_set1_epi32(static_cast<int>(0xff000000u))))
            continue;  // all clear
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x), Blend8Avx2(s, d));
    }
    if (x == width) return;
    const __m256i lanes = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(width - x), lanes);
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + x),
                                            mask);  // clear past the end
    if (_mm256_testz_si256(s, _mm256_set1_epi32(static_cast<int>(0xff000000u)))) return;
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(target + x), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(target + x), mask, Blend8Avx2(s, d));
}

void BlendRowSse2(const std::uint32_t* source, std::uint32_t* target, int width) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const __m128i a32 = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a32, zero);
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + x));
        __m128i halves[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i s16 = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
            const __m128i d16 = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
            __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xff), 0xff);
            const __m128i rest16 = _mm_sub_epi16(full, a16);
            a16 = _mm_or_si128(_mm_andnot_si128(alphaLane, a16), alphaLane);
            halves[half] = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a16), 8),
                                         _mm_srli_epi16(_mm_mullo_epi16(d16, rest16), 8));
        }
        __m128i blended = _mm_packus_epi16(halves[0], halves[1]);
        const __m128i opaque = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
        blended = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, blended));
        blended = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, blended));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), blended);
    }
    BlendRow(source + x, target + x, width - x);
}
#endif

PixelRowBlender BestRowBlender() {
#ifdef UPSHOT_X86_BLEND
    if (__builtin_cpu_supports("avx2")) return BlendRowAvx2;
    return BlendRowSse2;
#else
    return BlendRow;
#endif
}

}  // namespace

void BlendPixels(const std::uint32_t* source, int sourcePitch, std::uint32_t* target,
                 int targetPitch, int width, int height) {
    static const PixelRowBlender blendRow = BestRowBlender();
    for (int row = 0; row < height; ++row)
        blendRow(source + static_cast<long>(row) * sourcePitch,
                 target + static_cast<long>(row) * targetPitch, width);
}

void BlendTintedPixels(const std::uint32_t* source, int sourcePitch, std::uint32_t* target,
                       int targetPitch, int width, int height, Rgba8 tint) {
    if (tint == Rgba8{255, 255, 255, 255}) {
        BlendPixels(source, sourcePitch, target, targetPitch, width, height);
        return;
    }
    const std::uint32_t argb = static_cast<std::uint32_t>(tint.a) << 24 |
                               static_cast<std::uint32_t>(tint.r) << 16 |
                               static_cast<std::uint32_t>(tint.g) << 8 | tint.b;
    for (int row = 0; row < height; ++row)
        BlendTintedRow(source + static_cast<long>(row) * sourcePitch,
                       target + static_cast<long>(row) * targetPitch, width, argb);
}

std::vector<PixelRowBlender> EveryPixelRowBlender() {
    std::vector<PixelRowBlender> ways{BlendRow};
#ifdef UPSHOT_X86_BLEND
    ways.push_back(BlendRowSse2);
    if (__builtin_cpu_supports("avx2")) ways.push_back(BlendRowAvx2);
#endif
    return ways;
}

}  // namespace upshot
