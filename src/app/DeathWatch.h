#pragma once
// The world's state hash after each death of the ball and at the end of a run. A recording run
// and its replay both print these lines, so the two can be compared by eye or by a script:
//   death 1 at frame 912: state 3f9c0a1b2c3d4e5f
//   end at frame 1500: state 0123456789abcdef
#include <cstdint>
#include <vector>

#include "platform/scene/World.h"

namespace upshot {

class DeathWatch {
public:
    struct Mark {
        long frame;  ///< the frame the death happened in
        int number;
        uint64_t hash;
    };

    DeathWatch(World& world, bool printLines);
    ~DeathWatch();
    DeathWatch(const DeathWatch&) = delete;
    DeathWatch& operator=(const DeathWatch&) = delete;

    /// After frame `frame`: true when the ball died in it (deaths().back() then holds its hash).
    bool AfterFrame(long frame);
    /// The final state after `frames` frames.
    uint64_t End(long frames);
    const std::vector<Mark>& deaths() const { return deaths_; }

private:
    void OnDeath() { died_ = true; }

    World& world_;
    bool print_;
    bool died_ = false;
    std::vector<Mark> deaths_;
};

}  // namespace upshot
