/*
 * Finds the pair of keys around a time and mixes their values, number by number.
 */
#include "platform/anim/AnimationTrack.h"

#include <algorithm>

namespace upshot {

TrackValue AnimationTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& next = keys[i];
        // Stops at the first key not before `time`. Where two keys share 0.5 s, the earlier one's
        // value holds at 0.5 and the later one's takes over just after, which makes a step.
        if (time > next.time) continue;
        const Keyframe& previous = keys[i - 1];
        const float span = next.time - previous.time;
        const float t = span > 0 ? (time - previous.time) / span : 1.0f;
        TrackValue value;
        for (size_t c = 0; c < value.size(); ++c)
            value[c] = previous.value[c] + (next.value[c] - previous.value[c]) * t;
        return value;
    }
    return keys.back().value;
}

TrackValue AnimationTrack::SampleBetweenEnds(float time) const {
    TrackValue value = Sample(time);
    if (keys.empty()) return value;
    const TrackValue& first = keys.front().value;
    const TrackValue& last = keys.back().value;
    // Keys 0, 1.2, 1 stop at 1 instead of overshooting; keys 1, 1.3, 1 stay at 1 throughout.
    for (size_t c = 0; c < value.size(); ++c)
        value[c] = std::clamp(value[c], std::min(first[c], last[c]), std::max(first[c], last[c]));
    return value;
}

}  // namespace upshot
