/*
 * Shades a picture's rows on several threads, the caller's own among them, and returns when all
 * rows are done. `shadeRow` is called for different rows at the same time, so it must not write to
 * state the rows share.
 */
#include "platform/render/PictureRows.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace upshot {
namespace {
constexpr long kPixelsPerThread = 1L << 16;  // a smaller picture is done sooner than threads start
constexpr int kMostThreads = 16;
}  // namespace

void PictureRows::ShadeEach(int rows, long pixels, const std::function<void(int row)>& shadeRow) {
    // 300,000 pixels ask for 300,000 / 65,536 = 4 threads, if there are that many cores. A core
    // count of 0, meaning unknown, is raised to 1 below.
    const long wanted = std::min<long>(pixels / kPixelsPerThread, std::thread::hardware_concurrency());
    const int threads = static_cast<int>(std::clamp<long>(wanted, 1, std::min(rows, kMostThreads)));
    const auto shadeShare = [&](int first) {
        // Rows are dealt out in turn: of 4 threads, number 1 takes rows 1, 5, 9 and so on, which
        // spreads a costly area of the picture over all of them.
        for (int row = first; row < rows; row += threads) shadeRow(row);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(threads - 1));
    for (int first = 1; first < threads; ++first) helpers.emplace_back(shadeShare, first);
    shadeShare(0);
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace upshot
