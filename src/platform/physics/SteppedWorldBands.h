#pragma once
// SteppedWorldBands: the stepped world's fixtures sorted into horizontal bands, for the crowd's
// overlap tests (TriggerCrowd.h).
//
// A crowd has thousands of members and the stepped world a few dozen fixtures. Asking Box2D's
// tree once per member walks the tree each time; here the fixtures are gathered once per step,
// each listed in the bands its box spans, so a member looks only at the few fixtures of its own
// band or two. The boxes are the ones Box2D keeps for its broad phase (they hold the fixture
// wherever the step left it), so every fixture a member could touch is found; whether it really
// touches is Box2D's own test, done by the caller.
#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>

class b2Fixture;
class b2World;

namespace upshot {

class SteppedWorldBands {
public:
    SteppedWorldBands();

    /// Gathers the fixtures of the world's enabled bodies, as they stand now.
    void Gather(b2World& world);
    /// The fixtures whose boxes overlap `box`, in the order the world lists them (no repeats);
    /// `found` is cleared first.
    void Near(const b2AABB& box, std::vector<b2Fixture*>& found);

private:
    struct Entry {
        b2Fixture* fixture = nullptr;
        b2AABB box;
        int firstBand = 0;
    };

    int BandOf(float y) const;

    std::vector<Entry> entries_;        ///< in the world's order
    std::vector<uint32_t> bandStart_;   ///< band b lists members_[bandStart_[b] .. bandStart_[b + 1])
    std::vector<uint32_t> members_;     ///< entry indices, band by band, rising within each
    std::vector<uint32_t> nearScratch_;
    float bottom_ = 0;          ///< units: the lowest box's bottom edge
    float bandHeight_ = 1;      ///< units
    int bands_ = 0;
};

}  // namespace upshot
