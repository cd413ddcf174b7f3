/*
 * Chooses which button rectangle gets the focus next, working on indices into the caller's list
 * and keeping no state. Reading order decides the starting button and the Next move; the four
 * directions score each button by its distance ahead and to the side.
 */
#include "platform/ui/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace upshot {
namespace {
Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// Reading order: rows from the top (screen y is up), then left to right; centres within half a
// button's height count as one row.
bool ReadsBefore(const Rect& a, const Rect& b) {
    const Vector2 ca = Centre(a), cb = Centre(b);
    // For two buttons 40 high the slack is 20, so centres at y 100 and 85 share a row and x
    // decides.
    const float rowSlack = 0.5f * std::min(a.height, b.height);
    if (std::fabs(ca.y - cb.y) > rowSlack) return ca.y > cb.y;
    return ca.x < cb.x;
}

std::vector<int> ReadingOrder(const std::vector<Rect>& targets) {
    std::vector<int> order(targets.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return ReadsBefore(targets[a], targets[b]); });
    return order;
}
}  // namespace

int MoveFocus(const std::vector<Rect>& targets, int from, FocusMove move) {
    if (targets.empty()) return -1;
    const std::vector<int> order = ReadingOrder(targets);
    // Any index outside the list counts as no focus, not just -1.
    if (from < 0 || from >= static_cast<int>(targets.size())) return order.front();
    if (move == FocusMove::Next) {
        const auto at = std::find(order.begin(), order.end(), from);
        // Wraps from the last button to the first; `order` holds every index, so `from` is always
        // found.
        return std::next(at) == order.end() ? order.front() : *std::next(at);
    }
    const Vector2 dir = move == FocusMove::Up     ? Vector2{0, 1}
                        : move == FocusMove::Down ? Vector2{0, -1}
                        : move == FocusMove::Left ? Vector2{-1, 0}
                                                  : Vector2{1, 0};
    const Vector2 origin = Centre(targets[from]);
    // Stays the answer when no button qualifies, so the focus keeps its place.
    int best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
        if (i == from) continue;
        const Vector2 d = Centre(targets[i]) - origin;
        const float along = d.x * dir.x + d.y * dir.y;
        // The distance sideways from the line of movement, without a sign.
        const float aside = std::fabs(d.x * dir.y - d.y * dir.x);
        if (along <= 1 || aside > 2 * along + 1) continue;  // not that way
        // Moving right, an offset of (100, 30) scores 160 and beats (80, 50) with 180. On a tie
        // the lower index stays.
        const float score = along + 2 * aside;  // straight ahead beats a nearer one far aside
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

}  // namespace upshot
