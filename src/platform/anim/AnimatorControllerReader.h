#pragma once
// AnimatorControllerReader: turns a controller file's JSON (format in AnimatorController.h) into
// an AnimatorController. Any mistake is one error line naming the file and the place in it, and
// no controller.
#include <optional>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/TypeInfo.h"

namespace upshot {

class AnimatorControllerReader {
public:
    /// The controller described by `json`; `file` names it in error lines.
    static std::optional<AnimatorController> Read(const Json& json, const std::string& name,
                                                  const std::string& file);

private:
    explicit AnimatorControllerReader(AnimatorController& out, ReadContext& context)
        : out_(out), ctx_(context) {}

    bool ReadParameters(const Json& list);
    bool ReadStates(const Json& list);
    bool ReadState(const Json& node, AnimatorState& state);
    bool ReadTrack(const Json& node, float length, AnimationTrack& track);
    bool ReadKey(const Json& node, TrackProperty property, Keyframe& key);
    bool ReadEvent(const Json& node, AnimationEvent& event);
    bool ReadTransitions(const Json& list);
    bool ReadTransition(const Json& node, AnimatorTransition& transition);
    bool ReadCondition(const Json& node, AnimatorCondition& condition);
    int TargetIndex(const std::string& path, TrackProperty property);
    bool Fail(const std::string& where, const std::string& message);

    AnimatorController& out_;
    ReadContext& ctx_;
};

}  // namespace upshot
