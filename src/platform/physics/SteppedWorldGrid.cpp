#include "platform/physics/SteppedWorldGrid.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace upshot {
namespace {
constexpr int kMaxCellsPerAxis = 64;
constexpr float kMinCell = 2;  // units: a member (about a unit across) spans one or two cells
// Box2D counts shapes closer than a few millionths of a unit as touching, so boxes that miss
// each other by less must still be looked at.
constexpr float kMargin = 0.01f;
}  // namespace

void SteppedWorldGrid::Axis::Fit(float low, float high, int maxCells) {
    start = low;
    if (!(high - low < 1e30f)) {  // a body flung out of all reason (or not a number): one cell
        perUnit = 0;
        count = 1;
        return;
    }
    const float cell = std::max(kMinCell, (high - low) / static_cast<float>(maxCells));
    perUnit = 1 / cell;
    count = std::clamp(static_cast<int>((high - low) * perUnit) + 1, 1, maxCells);
}

int SteppedWorldGrid::Axis::CellOf(float at) const {
    // Entries and queries share this rounding, so where a cell line falls exactly is no matter.
    const float c = (at - start) * perUnit;
    if (!(c >= 0)) return 0;  // before the start, or not a number
    return c >= static_cast<float>(count - 1) ? count - 1
                                              : static_cast<int>(c);  // truncation: floor here
}

SteppedWorldGrid::SteppedWorldGrid() {
    // Room for a busy level, so that gathering allocates nothing once warm.
    entries_.reserve(256);
    listed_.reserve(4096);
    cellStart_.reserve(kMaxCellsPerAxis * kMaxCellsPerAxis + 1);
    scratch_.reserve(kMaxCellsPerAxis * kMaxCellsPerAxis);
}

template <typename Visit>
void SteppedWorldGrid::ForEachCellOf(const Entry& e, Visit visit) const {
    const int lastColumn = x_.CellOf(e.box.upperBound.x), lastRow = y_.CellOf(e.box.upperBound.y);
    for (int row = e.firstRow; row <= lastRow; ++row)
        for (int column = e.firstColumn; column <= lastColumn; ++column)
            visit(CellIndex(column, row));
}

void SteppedWorldGrid::Gather(b2World& world, const Asker* only) {
    entries_.clear();
    listed_.clear();
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;  // out of the broad phase: Box2D would not find it
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            // Left out, a large area the asker ignores leaves the cells it covers empty.
            if (only && !MayPair(only->filter, only->sensor, f->GetFilterData(), f->IsSensor()))
                continue;
            Entry e;
            e.fixture = f;
            e.filter = f->GetFilterData();
            e.sensor = f->IsSensor();
            e.box = f->GetAABB(0);
            for (int child = 1; child < f->GetShape()->GetChildCount(); ++child)
                e.box.Combine(f->GetAABB(child));
            e.box.lowerBound -= b2Vec2(kMargin, kMargin);
            e.box.upperBound += b2Vec2(kMargin, kMargin);
            entries_.push_back(e);
        }
    }
    x_.count = y_.count = 0;
    if (entries_.empty()) return;

    b2AABB all = entries_[0].box;
    for (const Entry& e : entries_) all.Combine(e.box);
    x_.Fit(all.lowerBound.x, all.upperBound.x, kMaxCellsPerAxis);
    y_.Fit(all.lowerBound.y, all.upperBound.y, kMaxCellsPerAxis);

    // Count the entries of each cell, then place them (rising within each cell).
    cellStart_.assign(static_cast<size_t>(x_.count * y_.count) + 1, 0);
    for (Entry& e : entries_) {
        e.firstColumn = x_.CellOf(e.box.lowerBound.x);
        e.firstRow = y_.CellOf(e.box.lowerBound.y);
        ForEachCellOf(e, [&](size_t cell) { ++cellStart_[cell + 1]; });
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    listed_.resize(cellStart_.back());
    std::vector<uint32_t>& next = scratch_;  // the next free place of each cell
    next.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t i = 0; i < entries_.size(); ++i)
        ForEachCellOf(entries_[i], [&](size_t cell) { listed_[next[cell]++] = i; });
}

bool SteppedWorldGrid::MayPair(const b2Filter& a, bool aSensor, const b2Filter& b, bool bSensor) {
    if (!aSensor && !bSensor) return false;  // solid pairs only push
    if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
    return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

void SteppedWorldGrid::Near(const b2AABB& box, const b2Filter& filter, bool sensor,
                            std::vector<b2Fixture*>& found) {
    found.clear();
    if (x_.count == 0) return;
    const int firstColumn = x_.CellOf(box.lowerBound.x), lastColumn = x_.CellOf(box.upperBound.x);
    const int firstRow = y_.CellOf(box.lowerBound.y), lastRow = y_.CellOf(box.upperBound.y);
    if (firstColumn == lastColumn && firstRow == lastRow) {
        NearInCell(CellIndex(firstColumn, firstRow), box, filter, sensor, found);
        return;
    }
    scratch_.clear();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const size_t cell = CellIndex(column, row);
            for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const Entry& e = entries_[listed_[k]];
                // An entry covering several of these cells is looked at in the first of them only.
                if (row != std::max(firstRow, e.firstRow) ||
                    column != std::max(firstColumn, e.firstColumn))
                    continue;
                if (b2TestOverlap(box, e.box) && MayPair(filter, sensor, e.filter, e.sensor))
                    scratch_.push_back(listed_[k]);
            }
        }
    }
    if (scratch_.size() > 1) std::sort(scratch_.begin(), scratch_.end());
    for (uint32_t i : scratch_) found.push_back(entries_[i].fixture);
}

void SteppedWorldGrid::NearInCell(size_t cell, const b2AABB& box, const b2Filter& filter,
                                  bool sensor, std::vector<b2Fixture*>& found) const {
    // A cell lists each entry once, in the world's order: nothing to sort or leave out.
    for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const Entry& e = entries_[listed_[k]];
        if (b2TestOverlap(box, e.box) && MayPair(filter, sensor, e.filter, e.sensor))
            found.push_back(e.fixture);
    }
}

}  // namespace upshot
