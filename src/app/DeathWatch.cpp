/*
 * Counts the ball's deaths and hashes the world once the frame is over. The death event only
 * raises a flag; AfterFrame, to be called after each frame, turns it into a mark, so several
 * deaths in one frame make one mark.
 */
#include "app/DeathWatch.h"

#include <cstdio>

#include "core/EventHandler.h"
#include "platform/scene/WorldStateHash.h"

namespace upshot {

DeathWatch::DeathWatch(World& world, bool printLines) : world_(world), print_(printLines) {
    EventHandler::PlayerDeath.Subscribe(this, &DeathWatch::OnDeath);
}

// The subscription was made with this object's address, so it has to end with the object.
DeathWatch::~DeathWatch() { EventHandler::PlayerDeath.Unsubscribe(this, &DeathWatch::OnDeath); }

bool DeathWatch::AfterFrame(long frame) {
    if (!died_) return false;
    died_ = false;
    const Mark mark{frame, static_cast<int>(deaths_.size()) + 1, WorldStateHash(world_)};
    deaths_.push_back(mark);
    if (print_)
        std::printf("death %d at frame %ld: state %s\n", mark.number, frame,
                    HashText(mark.hash).c_str());
    return true;
}

uint64_t DeathWatch::End(long frames) {
    const uint64_t hash = WorldStateHash(world_);
    if (print_) std::printf("end at frame %ld: state %s\n", frames, HashText(hash).c_str());
    return hash;
}

}  // namespace upshot
