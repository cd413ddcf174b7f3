#pragma once
// AnimationTrack: one property of one object animated over a state's time, by keyframes with
// straight-line interpolation between them. Before the first key the first value holds, after
// the last key the last one.
#include <array>
#include <string>
#include <vector>

namespace upshot {

/// What a track animates (the names are the content's "property" values).
enum class TrackProperty {
    Color,       ///< "color": the whole colour, [r, g, b] or [r, g, b, a]
    Alpha,       ///< "alpha": the colour's alpha only, a number
    GroupAlpha,  ///< "groupAlpha": every colour of the object and everything below it, its
                 ///< resting alpha times the key (1 leaves them as they were, 0 hides them)
    Scale,       ///< "scale": times the resting scale, [x, y] or [x, y, z]
    Position,    ///< "position": offset added to the local position, [x, y] or [x, y, z]
    Rotation,    ///< "rotation": degrees added to the local rotation
};

/// A property value: up to four numbers (a colour's r, g, b, a; a vector's x, y, z; one number).
using TrackValue = std::array<float, 4>;

struct Keyframe {
    float time = 0;  ///< seconds from the state's start
    TrackValue value{};
};

/// The object and property a track animates; several states' tracks may share one.
struct TrackTarget {
    std::string path;  ///< child path below the animator's object ("" is the object itself)
    TrackProperty property = TrackProperty::Alpha;
};

class AnimationTrack {
public:
    int target = 0;              ///< index into the controller's targets
    std::vector<Keyframe> keys;  ///< at least one, times not decreasing

    /// The value at `time` seconds into the state.
    TrackValue Sample(float time) const;
    /// The same, but never beyond the values of the first and last keys: an overshoot, a bounce
    /// or a pulse comes out flat, a move from one end to the other stays.
    TrackValue SampleBetweenEnds(float time) const;
};

}  // namespace upshot
