/*
 * Builds a controller from parsed JSON, checking the input as it goes and replacing names by
 * indices. Read creates an empty controller and a reader that refers to it, then fills in
 * parameters, states and transitions in that order, because transitions look up the other two. The
 * first mistake goes through Fail, and the false it returns travels up to Read, which drops the
 * half-filled controller. The context's path holds the current place in the file: callers set it
 * before reading an element, and functions that go deeper copy it first, since nested elements
 * overwrite it.
 */
#include "platform/anim/AnimatorControllerReader.h"

#include <algorithm>

#include "platform/anim/StateBehaviourRegistry.h"
#include "platform/base/JsonText.h"

namespace upshot {
namespace {

struct PropertyName {
    const char* name;
    TrackProperty property;
    size_t minValues;  ///< numbers a key's value needs (1: a plain number)
    size_t maxValues;
    TrackValue filler;  ///< what the numbers left out are
};

// One row per track property. The filler completes short values: scale [2, 3] is stored as {2, 3,
// 1, 0}, and a color of three numbers gets 1 as its fourth. A new row must not allow more numbers
// than a TrackValue has slots, because ReadKey writes them by index.
constexpr PropertyName kProperties[] = {
    {"color", TrackProperty::Color, 3, 4, {1, 1, 1, 1}},
    {"alpha", TrackProperty::Alpha, 1, 1, {1, 0, 0, 0}},
    {"groupAlpha", TrackProperty::GroupAlpha, 1, 1, {1, 0, 0, 0}},
    {"scale", TrackProperty::Scale, 2, 3, {1, 1, 1, 0}},
    {"position", TrackProperty::Position, 2, 3, {0, 0, 0, 0}},
    {"rotation", TrackProperty::Rotation, 1, 1, {0, 0, 0, 0}},
};

const PropertyName* FindProperty(const std::string& name) {
    for (const PropertyName& p : kProperties)
        if (name == p.name) return &p;
    return nullptr;
}

// The reverse lookup, for a property that FindProperty took from the same table, so the loop finds
// its row; the last line only gives the function something to return on every path.
const PropertyName& Describe(TrackProperty property) {
    for (const PropertyName& p : kProperties)
        if (p.property == property) return p;
    return kProperties[0];
}

std::string At(const std::string& list, size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

}  // namespace

std::optional<AnimatorController> AnimatorControllerReader::Read(const Json& json,
                                                                 const std::string& name,
                                                                 const std::string& file) {
    AnimatorController controller;
    controller.name = name;
    ReadContext context;
    context.file = file;
    AnimatorControllerReader reader(controller, context);
    // value() works on objects only, so this test has to come before the reads below.
    if (!json.is_object()) {
        reader.Fail("", "expects an object with \"states\"");
        return std::nullopt;
    }
    // The && chain fixes the order and stops at the first failure. Missing parameters or
    // transitions count as empty lists, while missing states become null, which ReadStates
    // rejects.
    const bool ok = reader.ReadParameters(json.value("parameters", Json::array())) &&
                    reader.ReadStates(json.value("states", Json())) &&
                    reader.ReadTransitions(json.value("transitions", Json::array()));
    if (!ok) return std::nullopt;
    // Without this key the index stays 0, which is valid because ReadStates insists on at least
    // one state.
    if (json.contains("defaultState")) {
        const Json& d = json["defaultState"];
        // A value that is not a string gets the same -1 as an unknown name, so one check covers
        // both.
        controller.defaultState = d.is_string() ? controller.FindState(d.get<std::string>()) : -1;
        if (controller.defaultState < 0) {
            reader.Fail("defaultState", "names no state: " + d.dump());
            return std::nullopt;
        }
    }
    return controller;
}

// Records the place and reports the message, then returns false so that callers can report and
// leave in one statement. Passing the context's own path as `where` is fine: it is just assigned
// to itself.
bool AnimatorControllerReader::Fail(const std::string& where, const std::string& message) {
    ctx_.path = where;
    ctx_.Error(message);
    return false;
}

// ---------------------------------------------------------------- parameters

bool AnimatorControllerReader::ReadParameters(const Json& list) {
    if (!list.is_array()) return Fail("parameters", "expects a list");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& node = list[i];
        const std::string where = At("parameters", i);
        // The order of the tests matters: operator[] on a const object requires the key to exist,
        // so contains() comes first.
        if (!node.is_object() || !node.contains("name") || !node["name"].is_string())
            return Fail(where, "expects {\"name\", \"type\"}");
        AnimatorParameter p;
        p.name = node["name"].get<std::string>();
        const Json typeName = node.value("type", Json("bool"));
        // Something other than a string, such as 3, is turned into text so that the error below
        // can show it.
        const std::string type =
            typeName.is_string() ? typeName.get<std::string>() : typeName.dump();
        if (type == "bool")
            p.type = ParameterType::Bool;
        else if (type == "trigger")
            p.type = ParameterType::Trigger;
        else
            return Fail(where, "type must be \"bool\" or \"trigger\", got \"" + type + "\"");
        const Json d = node.value("default", Json(false));
        if (!d.is_boolean()) return Fail(where, "default must be true or false");
        // A trigger's default must still be a boolean, but its value is dropped: triggers start
        // out not set.
        p.defaultValue = p.type == ParameterType::Bool && d.get<bool>();
        // Searched before the parameter is added, otherwise it would find itself.
        if (out_.FindParameter(p.name) >= 0)
            return Fail(where, "parameter " + p.name + " is declared twice");
        out_.parameters.push_back(std::move(p));
    }
    return true;
}

// ---------------------------------------------------------------- states

bool AnimatorControllerReader::ReadStates(const Json& list) {
    if (!list.is_array() || list.empty())
        return Fail("states", "expects a list of at least one state");
    // Sized once up front, so each state is filled in place and its index equals its position in
    // the file.
    out_.states.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        ctx_.path = At("states", i);
        if (!ReadState(list[i], out_.states[i])) return false;
        // FindState returns the first match, so a repeated name leads to the earlier state: with
        // "Idle" at 0 and 2, the search at i = 2 gives 0 and the read fails.
        if (out_.FindState(out_.states[i].name) != static_cast<int>(i))
            return Fail(At("states", i), "state " + out_.states[i].name + " is declared twice");
    }
    return true;
}

bool AnimatorControllerReader::ReadState(const Json& node, AnimatorState& state) {
    // A copy, because the loops below overwrite the context's path with the places of tracks and
    // events.
    const std::string where = ctx_.path;
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string())
        return Fail(where, "expects {\"name\": ...}");
    state.name = node["name"].get<std::string>();
    const Json length = node.value("length", Json(1.0));
    // Zero is refused because times are expressed as a share of the length, which means dividing
    // by it. The length must also be known before the tracks, whose keys are checked against it.
    if (!JsonToFloat(length, state.length) || state.length <= 0)
        return Fail(where, "length must be a number of seconds above 0");
    const Json loop = node.value("loop", Json(false));
    if (!loop.is_boolean()) return Fail(where, "loop must be true or false");
    state.loop = loop.get<bool>();

    const Json tracks = node.value("tracks", Json::array());
    const Json events = node.value("events", Json::array());
    const Json behaviours = node.value("behaviours", Json::array());
    if (!tracks.is_array() || !events.is_array() || !behaviours.is_array())
        return Fail(where, "tracks, events and behaviours must be lists");
    state.tracks.resize(tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
        ctx_.path = where + "." + At("tracks", i);
        if (!ReadTrack(tracks[i], state.length, state.tracks[i])) return false;
        for (size_t j = 0; j < i; ++j)
            if (state.tracks[j].target == state.tracks[i].target)
                return Fail(ctx_.path, "animates the same property of the same object as tracks[" +
                                           std::to_string(j) + "]");
    }
    state.events.resize(events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        ctx_.path = where + "." + At("events", i);
        if (!ReadEvent(events[i], state.events[i])) return false;
    }
    // Events may be listed in any order in the file. The stable sort keeps file order for equal
    // times, and running it after the loop lets error messages use the positions in the file.
    std::stable_sort(
        state.events.begin(), state.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (size_t i = 0; i < behaviours.size(); ++i) {
        const Json& b = behaviours[i];
        // An unknown behaviour fails the whole controller, so behaviours have to be registered
        // before the first controller naming them is read.
        if (!b.is_string() || !StateBehaviourRegistry::Has(b.get<std::string>()))
            return Fail(where + "." + At("behaviours", i),
                        "names no registered state behaviour: " + b.dump());
        state.behaviours.push_back(b.get<std::string>());
    }
    return true;
}

bool AnimatorControllerReader::ReadTrack(const Json& node, float length, AnimationTrack& track) {
    const std::string where = ctx_.path;
    if (!node.is_object()) return Fail(where, "expects {\"property\", \"keys\"}");
    const Json propertyName = node.value("property", Json());
    const PropertyName* property =
        propertyName.is_string() ? FindProperty(propertyName.get<std::string>()) : nullptr;
    if (!property)
        return Fail(where,
                    "property must be one of color, alpha, groupAlpha, scale, position, rotation");
    const Json path = node.value("path", Json(""));
    if (!path.is_string()) return Fail(where, "path must be a string of child names");
    const Json keys = node.value("keys", Json());
    if (!keys.is_array() || keys.empty())
        return Fail(where, "keys must be a list of [time, value]");
    track.keys.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        ctx_.path = where + "." + At("keys", i);
        if (!ReadKey(keys[i], property->property, track.keys[i])) return false;
        // Equal times are allowed; only a step backwards fails.
        if (i > 0 && track.keys[i].time < track.keys[i - 1].time)
            return Fail(ctx_.path, "keys must be in time order");
        // The small margin absorbs float rounding: with a length of 0.4, a key at 0.40005 passes
        // and one at 0.41 does not.
        if (track.keys[i].time > length + 1e-4f)
            return Fail(ctx_.path, "key is past the state's length");
    }
    track.target = TargetIndex(path.get<std::string>(), property->property);
    return true;
}

// Starts from the property's filler and overwrites only the numbers given, so position [5, 6]
// becomes {5, 6, 0, 0}. Properties that need one value take a plain number, not a list of one.
bool AnimatorControllerReader::ReadKey(const Json& node, TrackProperty property, Keyframe& key) {
    const PropertyName& p = Describe(property);
    const std::string shape = p.minValues == 1
                                  ? "a number"
                                  : "a list of " + std::to_string(p.minValues) + " to " +
                                        std::to_string(p.maxValues) + " numbers";
    // The size is tested before node[0] is read, so an empty list ends in the error message.
    if (!node.is_array() || node.size() != 2 || !JsonToFloat(node[0], key.time) || key.time < 0)
        return Fail(ctx_.path, "expects [time, value] with a time of 0 or more");
    key.value = p.filler;
    const Json& value = node[1];
    if (p.minValues == 1) {
        if (!JsonToFloat(value, key.value[0])) return Fail(ctx_.path, "value must be " + shape);
        return true;
    }
    // The upper limit also keeps the loop below within the slots of key.value.
    if (!value.is_array() || value.size() < p.minValues || value.size() > p.maxValues)
        return Fail(ctx_.path, "value must be " + shape);
    for (size_t i = 0; i < value.size(); ++i) {
        if (!JsonToFloat(value[i], key.value[i])) return Fail(ctx_.path, "value must be " + shape);
    }
    return true;
}

bool AnimatorControllerReader::ReadEvent(const Json& node, AnimationEvent& event) {
    if (!node.is_object() || !node.contains("method") || !node["method"].is_string() ||
        !JsonToFloat(node.value("time", Json()), event.time) || event.time < 0)
        return Fail(ctx_.path, "expects {\"time\": seconds, \"method\": name}");
    event.method = node["method"].get<std::string>();
    return true;
}

// Returns the index of this path and property, adding the pair on first use. Tracks in different
// states that animate the alpha of "Body" get the same index, which lets an animator keep one
// binding per target, however many states use it.
int AnimatorControllerReader::TargetIndex(const std::string& path, TrackProperty property) {
    for (size_t i = 0; i < out_.targets.size(); ++i)
        if (out_.targets[i].path == path && out_.targets[i].property == property)
            return static_cast<int>(i);
    out_.targets.push_back({path, property});
    return static_cast<int>(out_.targets.size() - 1);
}

// ---------------------------------------------------------------- transitions

bool AnimatorControllerReader::ReadTransitions(const Json& list) {
    if (!list.is_array()) return Fail("transitions", "expects a list");
    out_.transitions.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        ctx_.path = At("transitions", i);
        AnimatorTransition& t = out_.transitions[i];
        if (!ReadTransition(list[i], t)) return false;
        // Sorts the transition's index into the "any" list or its state's own list; both keep file
        // order. ReadTransition has already rejected unknown names, so `from` is a valid state
        // index in the else branch.
        if (t.from == AnimatorTransition::kAnyState)
            out_.anyStateTransitions.push_back(static_cast<int>(i));
        else
            out_.states[static_cast<size_t>(t.from)].transitions.push_back(static_cast<int>(i));
    }
    return true;
}

bool AnimatorControllerReader::ReadTransition(const Json& node, AnimatorTransition& t) {
    const std::string where = ctx_.path;
    if (!node.is_object()) return Fail(where, "expects {\"from\", \"to\", ...}");
    const Json from = node.value("from", Json());
    const Json to = node.value("to", Json());
    if (!from.is_string() || !to.is_string())
        return Fail(where, "from and to must name states (from may be \"any\")");
    const std::string fromName = from.get<std::string>();
    // "any" is reserved here: a state with that name can be a destination but cannot be named as a
    // source.
    t.from = fromName == "any" ? AnimatorTransition::kAnyState : out_.FindState(fromName);
    t.to = out_.FindState(to.get<std::string>());
    // kAnyState and "not found" are both -1, so the index alone cannot tell them apart and the
    // name has to be tested too.
    if (fromName != "any" && t.from < 0) return Fail(where, "from names no state: " + fromName);
    if (t.to < 0) return Fail(where, "to names no state: " + to.get<std::string>());
    if (node.contains("exitTime")) {
        if (!JsonToFloat(node["exitTime"], t.exitTime) || t.exitTime < 0)
            return Fail(where, "exitTime must be a share of the state's length, 0 or more");
        // A separate flag is needed because 0 is a valid exit time. Values above 1 are accepted as
        // well.
        t.hasExitTime = true;
    }
    const Json conditions = node.value("conditions", Json::array());
    if (!conditions.is_array()) return Fail(where, "conditions must be a list");
    t.conditions.resize(conditions.size());
    for (size_t i = 0; i < conditions.size(); ++i) {
        ctx_.path = where + "." + At("conditions", i);
        if (!ReadCondition(conditions[i], t.conditions[i])) return false;
    }
    // With neither, the transition would have nothing to wait for.
    if (t.conditions.empty() && !t.hasExitTime)
        return Fail(where, "needs conditions or an exitTime");
    return true;
}

bool AnimatorControllerReader::ReadCondition(const Json& node, AnimatorCondition& c) {
    // If the node is not an object, the name stays null and fails the string test below. The size
    // test there rejects a condition with both "if" and "ifNot", or with any extra key.
    const bool positive = node.is_object() && node.contains("if");
    const Json name =
        positive ? node["if"] : (node.is_object() ? node.value("ifNot", Json()) : Json());
    if (!name.is_string() || node.size() != 1)
        return Fail(ctx_.path, "expects {\"if\": parameter} or {\"ifNot\": parameter}");
    c.parameter = out_.FindParameter(name.get<std::string>());
    if (c.parameter < 0) return Fail(ctx_.path, "names no parameter: " + name.get<std::string>());
    // The key that was found is the expected value: {"ifNot": "Death"} stores false.
    c.expected = positive;
    return true;
}

}  // namespace upshot
