#pragma once
// The time the game's own work took in recent frames (updates, physics and drawing, not the
// wait for the display): the page reports it, and so it is measured where the game runs.
#include <array>
#include <cstddef>

namespace upshot {

class FrameCosts {
public:
    void Add(double milliseconds);
    void Clear() {
        count_ = 0;
        next_ = 0;
    }

    /// Frames recorded since the last Clear (at most the last kCapacity are kept).
    size_t Count() const { return count_; }
    /// The cost that `fraction` (0..1) of the kept frames stay at or under; 0 with none kept.
    double Percentile(double fraction) const;

    static constexpr size_t kCapacity = 4096;

private:
    std::array<double, kCapacity> costs_{};
    size_t count_ = 0;
    size_t next_ = 0;
};

}  // namespace upshot
