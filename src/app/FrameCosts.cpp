/*
 * Keeps the latest frame costs in a ring that overwrites its oldest entry, and sorts a copy to
 * answer percentiles.
 */
#include "app/FrameCosts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace upshot {

void FrameCosts::Add(double milliseconds) {
    costs_[next_] = milliseconds;
    next_ = (next_ + 1) % kCapacity;
    ++count_;
}

double FrameCosts::Percentile(double fraction) const {
    const size_t kept = std::min(count_, kCapacity);
    if (kept == 0) return 0;
    std::vector<double> sorted(costs_.begin(), costs_.begin() + static_cast<std::ptrdiff_t>(kept));
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: 0.5 of 5 kept costs gives ceil(2.5) = 3, so index 2, the middle one.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(kept));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, kept - 1)];
}

}  // namespace upshot
