#include "platform/physics/SteppedWorldBands.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace upshot {
namespace {
constexpr int kMaxBands = 128;
constexpr float kMinBandHeight = 2;  // units: a member (about a unit across) spans one or two
// Box2D counts shapes closer than a few millionths of a unit as touching, so boxes that miss
// each other by less must still be looked at.
constexpr float kMargin = 0.01f;
}  // namespace

SteppedWorldBands::SteppedWorldBands() {
    // Room for a busy level, so that gathering allocates nothing once warm.
    entries_.reserve(256);
    members_.reserve(2048);
    bandStart_.reserve(kMaxBands + 1);
    nearScratch_.reserve(64);
}

int SteppedWorldBands::BandOf(float y) const {
    const float band = std::floor((y - bottom_) / bandHeight_);
    if (!(band >= 0)) return 0;  // below, or not a number
    return band >= static_cast<float>(bands_ - 1) ? bands_ - 1 : static_cast<int>(band);
}

void SteppedWorldBands::Gather(b2World& world) {
    entries_.clear();
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;  // out of the broad phase: Box2D would not find it
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Entry e;
            e.fixture = f;
            e.box = f->GetAABB(0);
            for (int child = 1; child < f->GetShape()->GetChildCount(); ++child) e.box.Combine(f->GetAABB(child));
            e.box.lowerBound -= b2Vec2(kMargin, kMargin);
            e.box.upperBound += b2Vec2(kMargin, kMargin);
            entries_.push_back(e);
        }
    }
    bands_ = 0;
    members_.clear();
    bandStart_.clear();
    if (entries_.empty()) return;

    float top = entries_[0].box.upperBound.y;
    bottom_ = entries_[0].box.lowerBound.y;
    for (const Entry& e : entries_) {
        bottom_ = std::min(bottom_, e.box.lowerBound.y);
        top = std::max(top, e.box.upperBound.y);
    }
    bandHeight_ = std::max(kMinBandHeight, (top - bottom_) / kMaxBands);
    bands_ = std::clamp(static_cast<int>((top - bottom_) / bandHeight_) + 1, 1, kMaxBands);

    // Count the entries of each band, then place them (rising within each band).
    bandStart_.assign(static_cast<size_t>(bands_) + 1, 0);
    for (Entry& e : entries_) {
        e.firstBand = BandOf(e.box.lowerBound.y);
        for (int b = e.firstBand; b <= BandOf(e.box.upperBound.y); ++b) ++bandStart_[static_cast<size_t>(b) + 1];
    }
    for (int b = 0; b < bands_; ++b) bandStart_[static_cast<size_t>(b) + 1] += bandStart_[static_cast<size_t>(b)];
    members_.resize(bandStart_.back());
    std::vector<uint32_t>& fill = nearScratch_;  // the next free place of each band
    fill.assign(bandStart_.begin(), bandStart_.end() - 1);
    for (uint32_t i = 0; i < entries_.size(); ++i)
        for (int b = entries_[i].firstBand; b <= BandOf(entries_[i].box.upperBound.y); ++b) members_[fill[static_cast<size_t>(b)]++] = i;
}

void SteppedWorldBands::Near(const b2AABB& box, std::vector<b2Fixture*>& found) {
    found.clear();
    if (bands_ == 0) return;
    const int first = BandOf(box.lowerBound.y), last = BandOf(box.upperBound.y);
    nearScratch_.clear();
    for (int b = first; b <= last; ++b) {
        for (uint32_t k = bandStart_[static_cast<size_t>(b)]; k < bandStart_[static_cast<size_t>(b) + 1]; ++k) {
            const Entry& e = entries_[members_[k]];
            // An entry spanning several of these bands is looked at in the first of them only.
            if (b != std::max(first, e.firstBand)) continue;
            if (b2TestOverlap(box, e.box)) nearScratch_.push_back(members_[k]);
        }
    }
    if (first != last) std::sort(nearScratch_.begin(), nearScratch_.end());
    for (uint32_t i : nearScratch_) found.push_back(entries_[i].fixture);
}

}  // namespace upshot
