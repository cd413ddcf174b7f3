#pragma once
// SteppedWorldGrid: the stepped world's fixtures sorted into the cells of a coarse grid, for the
// crowd's overlap tests (TriggerCrowd.h).
//
// A crowd has thousands of members and the stepped world a few dozen fixtures. Asking Box2D's
// tree once per member walks the tree each time; here the fixtures are gathered once per step,
// each listed in the cells its box covers, so a member looks only at the few fixtures of its own
// cell or two (most cells of a falling rain hold none). The boxes are the ones Box2D keeps for
// its broad phase (they hold the fixture wherever the step left it), so every fixture a member
// could touch is found; whether it really touches is Box2D's own test, done by the caller.
// Fixtures that could never pair with the member (two solid ones, or ones its layers ignore,
// as Box2D's default filter decides) are left out, so a member inside a large area it ignores
// (such as the full-screen launch area) finds nothing there.
#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

class b2World;

namespace upshot {

class SteppedWorldGrid {
public:
    SteppedWorldGrid();

    /// What kind of fixture asks: its layers and whether it is a sensor.
    struct Asker {
        b2Filter filter;
        bool sensor = false;
    };

    /// Gathers the fixtures of the world's enabled bodies, as they stand now; given the one
    /// kind of fixture that will ask, only those that may pair with it.
    void Gather(b2World& world, const Asker* only = nullptr);
    /// The fixtures whose boxes overlap `box` and that could pair with a fixture of `filter`
    /// (a sensor or not), in the order the world lists them (no repeats); `found` is cleared first.
    void Near(const b2AABB& box, const b2Filter& filter, bool sensor,
              std::vector<b2Fixture*>& found);

    /// Whether Box2D would let two fixtures report touching: a sensor among them, and neither's
    /// layers ignoring the other's (its default contact filter).
    static bool MayPair(const b2Filter& a, bool aSensor, const b2Filter& b, bool bSensor);

private:
    struct Entry {
        b2Fixture* fixture = nullptr;
        b2AABB box;
        b2Filter filter;
        bool sensor = false;
        int firstColumn = 0, firstRow = 0;
    };
    /// One axis of the grid: where it starts, how wide its cells are, how many there are.
    struct Axis {
        float start = 0;
        float perUnit = 1;  ///< cells per unit
        int count = 0;
        void Fit(float low, float high, int maxCells);
        int CellOf(float at) const;
    };

    size_t CellIndex(int column, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(x_.count) +
               static_cast<size_t>(column);
    }
    /// Near for a box within one cell (the usual member): appends to `found`.
    void NearInCell(size_t cell, const b2AABB& box, const b2Filter& filter, bool sensor,
                    std::vector<b2Fixture*>& found) const;
    template <typename Visit>
    void ForEachCellOf(const Entry& e, Visit visit) const;

    std::vector<Entry> entries_;       ///< in the world's order
    std::vector<uint32_t> cellStart_;  ///< cell c lists listed_[cellStart_[c] .. cellStart_[c + 1])
    std::vector<uint32_t> listed_;     ///< entry indices, cell by cell, rising within each
    std::vector<uint32_t> scratch_;
    Axis x_, y_;
};

}  // namespace upshot
