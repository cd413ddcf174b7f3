#pragma once
// AnimatorController: a state machine of animations, read from content/anim/<Name>.json and
// shared by every Animator that names it. The file format:
//
//   {
//     "parameters": [{"name": "Death", "type": "bool", "default": false},
//                    {"name": "boom", "type": "trigger"}],
//     "defaultState": "Idle",                  // optional; the first state otherwise
//     "states": [
//       {"name": "Idle"},
//       {"name": "Death", "length": 0.4, "loop": false,         // seconds; length 1, no loop by
//       default
//        "tracks": [{"property": "scale", "keys": [[0, [1, 1]], [0.4, [1.3, 1.3]]]},
//                   {"property": "alpha", "path": "Body", "keys": [[0, 1], [0.4, 0]]}],
//        "events": [{"time": 0.4, "method": "Death"}],          // a method of the object's
//        components "behaviours": ["DisableGameObject"]}                   // run when the state is
//        left
//     ],
//     "transitions": [
//       {"from": "any", "to": "Death", "conditions": [{"if": "Death"}]},
//       {"from": "Death", "to": "Idle", "conditions": [{"ifNot": "Death"}]},
//       {"from": "Shake", "to": "Idle", "exitTime": 1}         // at that share of the state's
//       length
//     ]
//   }
//
// Track properties: "color", "alpha", "groupAlpha", "scale", "position", "rotation" (see
// AnimationTrack.h for their values). Conditions: {"if": p} holds while bool p is true or trigger
// p is set; {"ifNot": p} while it is false or not set. A transition needs conditions or an exit
// time (or both); taking it consumes the triggers it tested. "any" transitions are tried first
// and never lead into the state already playing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationTrack.h"

namespace upshot {

enum class ParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool defaultValue = false;
};

struct AnimatorCondition {
    int parameter = 0;     ///< index into the parameters
    bool expected = true;  ///< "if" (true) or "ifNot" (false)
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  ///< state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;  ///< share of the state's length (1 = its end)
};

struct AnimationEvent {
    float time = 0;  ///< seconds from the state's start
    std::string method;
};

struct AnimatorState {
    std::string name;
    float length = 1;   ///< seconds
    bool loop = false;  ///< starts over at its end, else holds its last frame
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;   ///< in time order
    std::vector<std::string> behaviours;  ///< registered state behaviour names
    std::vector<int> transitions;         ///< indices of the transitions leaving this state
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;  ///< indices of the "any" transitions, in file order
    std::vector<TrackTarget> targets;      ///< every object and property some track animates
    int defaultState = 0;

    int FindState(std::string_view stateName) const;          ///< -1 when missing
    int FindParameter(std::string_view parameterName) const;  ///< -1 when missing
};

}  // namespace upshot
