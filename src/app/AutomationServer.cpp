/*
 * Answers JSON requests, one per line, with JSON objects, one per line, so that an outside program
 * can drive and inspect a running world. Serve reads the lines, Handle parses each one and turns
 * exceptions into error answers, and Dispatch picks the handler by "cmd". Handlers refuse a
 * request by throwing RequestError and otherwise return just their own fields; Handle adds "ok"
 * and the echoed "id". Pointer, key and stick requests only queue input, and step is the one
 * command that calls runFrame. Commands that change the game past the input queue announce it
 * through the outsideInput hook first.
 */
#include "app/AutomationServer.h"

#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "platform/base/JsonText.h"
#include "platform/base/LineReader.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/Application.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Singletons.h"
#include "platform/scene/Time.h"

namespace upshot {
namespace {

// The longest request line; the rest of a longer one is passed over unread into memory.
constexpr size_t kMaxRequestBytes = 1 << 20;
// A step may run this many frames at most: at 144 frames a second, about two hours of game time.
constexpr long kMaxStepFrames = 1'000'000;
// The shortest frame: below it a step by seconds would run an unbounded number of frames.
constexpr double kMinFrameSeconds = 1e-4;

/// A request that cannot be served; its message becomes the error answer.
struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The returned reference points into the request, which must outlive it. The test has to come
// first, since operator[] on a const json must not be given an absent key. A key whose value is
// null counts as present and is left to the caller's type check.
const nlohmann::json& Require(const nlohmann::json& request, const char* key) {
    if (!request.contains(key)) throw RequestError(std::string("missing \"") + key + "\"");
    return request[key];
}

// Nothing is converted: a number where text is expected is refused, not turned into its digits.
std::string RequireString(const nlohmann::json& request, const char* key) {
    const auto& v = Require(request, key);
    if (!v.is_string()) throw RequestError(std::string("\"") + key + "\" must be a string");
    return v.get<std::string>();
}

// Takes whole numbers and fractions alike, so 1 and 1.0 both pass.
double RequireNumber(const nlohmann::json& request, const char* key) {
    const auto& v = Require(request, key);
    if (!v.is_number()) throw RequestError(std::string("\"") + key + "\" must be a number");
    return v.get<double>();
}

Json WriteVector(Vector3 v) { return FieldCodec<Vector3>::Write(v); }

/// The object a request names by "path", "id" or "singleton".
GameObject* Target(const World& world, const nlohmann::json& request) {
    // The first key present, in the order path, id, singleton, decides alone: a lookup that fails
    // throws instead of trying the next key. With a "path" given, "id" plays no part here and is
    // merely echoed by Handle.
    if (request.contains("path")) {
        const std::string path = RequireString(request, "path");
        if (GameObject* go = world.FindByPath(path)) return go;
        throw RequestError("no object at path " + path);
    }
    if (request.contains("id")) {
        const auto& id = request["id"];
        if (!id.is_number_integer()) throw RequestError("\"id\" must be a whole number");
        // An instance id may belong to an Object that is not a GameObject; the cast yields null
        // for that just as for no object, so both end in the same error.
        if (auto* go = dynamic_cast<GameObject*>(Object::FindByInstanceID(id.get<int64_t>())))
            return go;
        throw RequestError("no object with id " + id.dump());
    }
    if (request.contains("singleton")) {
        const std::string name = RequireString(request, "singleton");
        if (Component* c = Singletons::Get(name)) return c->gameObject();
        throw RequestError("no singleton " + name);
    }
    throw RequestError("name a target with \"path\", \"id\" or \"singleton\"");
}

// Never returns null, so callers may use the result at once. Without "component", the singleton's
// name doubles as the type: {"singleton": "LevelFlow"} finds the object holding LevelFlow and then
// that component on it.
Component* TargetComponent(const World& world, const nlohmann::json& request) {
    GameObject* go = Target(world, request);
    std::string type;
    if (request.contains("component"))
        type = RequireString(request, "component");
    else if (request.contains("singleton"))
        type = RequireString(request, "singleton");
    else
        throw RequestError("missing \"component\"");
    if (Component* c = go->GetComponent(type)) return c;
    throw RequestError("object " + go->Path() + " has no component " + type);
}

// For values that refer to objects: a reference is looked up as a path in this world, while a
// template name resolves to null. The lambda holds the world by reference, so the context must not
// outlive it.
ReadContext AutomationContext(const World& world) {
    ReadContext ctx;
    ctx.file = "automation";
    ctx.resolveRef = [&world](const std::string& path) { return world.FindByPath(path); };
    ctx.resolveTemplate = [](const std::string&) -> GameObject* { return nullptr; };
    return ctx;
}

// The position is the world one. "active" is the object's own flag; "activeInHierarchy" is the one
// Find filters by.
Json DescribeObject(GameObject* go) {
    Json components = Json::array();
    for (const auto& c : go->components()) components.push_back(c->GetType().name);
    return {{"id", go->GetInstanceID()},
            {"path", go->Path()},
            {"name", go->name},
            {"tag", go->tag},
            {"active", go->activeSelf()},
            {"activeInHierarchy", go->activeInHierarchy()},
            {"position", WriteVector(go->transform()->position())},
            {"components", components}};
}

/// Every reflected field of a component; a transform shows world and local placement.
Json ReadFields(const Component& c) {
    Json fields = Json::object();
    if (const auto* t = dynamic_cast<const Transform*>(&c)) {
        fields["position"] = WriteVector(t->position());
        fields["localPosition"] = WriteVector(t->localPosition());
        fields["rotation"] = FloatJson(t->rotation());
        fields["localScale"] = WriteVector(t->localScale());
    }
    c.GetType().ForEachField([&](const FieldInfo& f) {
        // Reflected fields named position or rotation would overwrite the values written above
        // under the same keys. A reflected scale is left out as well, localScale being the one
        // reported.
        if (dynamic_cast<const Transform*>(&c) &&
            (f.name == "position" || f.name == "rotation" || f.name == "scale"))
            return;
        fields[f.name] = f.write(c);
    });
    return fields;
}

// Returns false for a name it does not handle, which tells Set to try the reflected fields; a
// known name with a bad value throws instead. The value is read into a local first, so a failed
// read leaves the transform as it was.
bool SetTransformField(Transform& t, const std::string& name, const Json& value, ReadContext& ctx) {
    if (name == "position" || name == "localPosition" || name == "localScale") {
        Vector3 v;
        if (!FieldCodec<Vector3>::Read(value, v, ctx))
            throw RequestError(name + " expects [x, y] or [x, y, z]");
        if (name == "position")
            t.SetPosition(v);
        else if (name == "localPosition")
            t.SetLocalPosition(v);
        else
            t.SetLocalScale(v);
        return true;
    }
    if (name == "rotation") {
        float r = 0;
        if (!FieldCodec<float>::Read(value, r, ctx))
            throw RequestError("rotation expects a number");
        t.SetRotation(r);
        return true;
    }
    return false;
}

}  // namespace

// runFrame is called without a test, so it must be set. The click, clicked, screenshot and
// outsideInput hooks are tested before use and may be left empty.
AutomationServer::AutomationServer(World& world, FixedClock& clock, Hooks hooks)
    : world_(world), clock_(clock), hooks_(std::move(hooks)) {}

// Returns 0 whichever way the session ends; a failed request shows only in its own answer.
int AutomationServer::Serve(std::istream& in, std::ostream& out) {
    std::string line;
    // Set by Handle. The loop tests it, and the exit signal, before reading, so after a quit it
    // does not wait for another line.
    bool quit = false;
    // A signal ends the session between requests, as "quit" would.
    for (LineRead read; !quit && !Application::exitSignal() &&
                        (read = ReadBoundedLine(in, line, kMaxRequestBytes)) != LineRead::End;) {
        Json answer;
        // An overlong line still gets an answer, though without an "id", because it is never
        // parsed. A blank line gets none; '\r' counts as blank so that empty lines ending in CRLF
        // are skipped too.
        if (read == LineRead::TooLong)
            answer = {{"ok", false},
                      {"error", "the line is longer than the 1048576 bytes a request may have"}};
        else if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        else
            answer = Handle(line, quit);
        // Names and log texts may hold bytes that are not UTF-8. By default dump would throw on
        // them, here outside Handle's try, and end the session; the replace handler substitutes
        // them. The indent of -1 keeps the answer on one line.
        out << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        // A client that waits for each answer before sending more would wait forever on one left
        // in the buffer.
        out.flush();
    }
    return 0;
}

// Lines that do not parse, or are not objects, are answered before the "id" can be read, so those
// answers carry none. For the rest, the answer has a boolean "ok" whether the command worked or
// threw.
nlohmann::json AutomationServer::Handle(const std::string& line, bool& quit) {
    std::string parseError;
    std::optional<Json> parsed = ParseJson(line, kShallowJsonDepth, parseError);
    if (!parsed) return {{"ok", false}, {"error", "the line " + parseError}};
    if (!parsed->is_object()) return {{"ok", false}, {"error", "the line is not a JSON object"}};
    const Json& request = *parsed;
    Json answer;
    try {
        answer = Dispatch(request, quit);
        answer["ok"] = true;
    } catch (const RequestError& e) {
        answer = {{"ok", false}, {"error", e.what()}};
    } catch (const std::exception& e) {
        // Covers exceptions from below the handlers, such as the json library's type errors, so
        // one bad request does not end the session. The answer is replaced whole, but changes the
        // command had already made to the game remain.
        answer = {{"ok", false}, {"error", std::string("failed: ") + e.what()}};
    }
    // Done last, so successes and failures both carry the id, whatever its JSON type, and a client
    // can match answers to requests.
    if (request.contains("id")) answer["id"] = request["id"];
    return answer;
}

// An empty object means there is nothing to report beyond the "ok" that Handle adds.
nlohmann::json AutomationServer::Dispatch(const Json& request, bool& quit) {
    const std::string cmd = RequireString(request, "cmd");
    if (cmd == "state") return State();
    if (cmd == "step") return Step(request);
    if (cmd == "set_dt") {
        const double dt = RequireNumber(request, "dt");
        // The lower bound also limits the work of a step by seconds: at 0.0001, one second is
        // 10,000 frames. The negated form refuses NaN as well, since its comparisons are false.
        if (!(dt >= kMinFrameSeconds && dt <= 1))
            throw RequestError("\"dt\" must be from 0.0001 to 1 second");
        clock_.SetStep(static_cast<float>(dt));
        // Answers with the step read back from the clock, after the narrowing to float, not with
        // the number requested.
        return {{"dt", FloatJson(clock_.step())}};
    }
    if (cmd == "pointer") return Pointer(request);
    if (cmd == "key") return Key(request);
    if (cmd == "stick") return Stick(request);
    if (cmd == "click") return Click(request);
    if (cmd == "find") return Find(request);
    if (cmd == "get") return Get(request);
    if (cmd == "set") return Set(request);
    if (cmd == "set_active") return SetActive(request);
    if (cmd == "call") return Call(request);
    if (cmd == "logs") return Logs();
    if (cmd == "screenshot") return Screenshot(request);
    if (cmd == "seed") {
        const auto& v = Require(request, "value");
        if (!v.is_number_integer()) throw RequestError("\"value\" must be a whole number");
        ChangingOutsideInput("seed");
        // Negative seeds pass the check and wrap modulo 2^64: -1 becomes 18446744073709551615.
        Random::InitState(v.get<uint64_t>());
        return Json::object();
    }
    if (cmd == "quit") {
        // Only raises the flag: this request is still answered, and then Serve's loop ends.
        quit = true;
        return Json::object();
    }
    throw RequestError("unknown command " + cmd);
}

// The level is found by singleton and field name through reflection, so this code needs no header
// of the game's own classes. It stays null when there is no LevelFlow or it has no such field.
nlohmann::json AutomationServer::State() const {
    Json level = nullptr;
    if (Component* flow = Singletons::Get("LevelFlow"))
        if (const FieldInfo* f = flow->GetType().FindField("currentLevel")) level = f->write(*flow);
    const Vector2 screen = Input::screenSize();
    return {{"frame", Time::frameCount()},
            {"time", Time::timeAsDouble()},
            {"realtime", Time::realtimeAsDouble()},
            {"timeScale", FloatJson(Time::timeScale())},
            {"fixedDeltaTime", FloatJson(Time::fixedDeltaTime())},
            {"targetFrameRate", Time::targetFrameRate()},
            {"level", level},
            {"scene", world_.sceneName()},
            {"screen", Json::array({static_cast<int>(screen.x), static_cast<int>(screen.y)})}};
}

// "frames" wins when both keys are given. All frames run before the answer, which is the state
// after the last one.
nlohmann::json AutomationServer::Step(const Json& request) {
    double frames = 0;
    if (request.contains("frames")) {
        const auto& v = request["frames"];
        // The unsigned test comes first because a value above the int64 range would turn negative
        // in get<int64_t>; this way it goes on to the frame limit below.
        if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<int64_t>() < 0))
            throw RequestError("\"frames\" must be a whole number ≥ 0");
        frames = v.get<double>();
    } else if (request.contains("seconds")) {
        const double seconds = RequireNumber(request, "seconds");
        if (seconds < 0) throw RequestError("\"seconds\" must be ≥ 0");
        // Rounds up so that the frames cover the whole time: 0.105 s at a step of 0.01 is 10.5, so
        // 11 frames. Taking off 1e-4 keeps 10.0000002 at 10 instead of 11, and turns 0 seconds
        // into 0 frames.
        frames =
            std::ceil(seconds / clock_.step() - 1e-4);  // float steps: 0.1 / 0.01f is 10.0000002
    } else {
        throw RequestError("give \"frames\" or \"seconds\"");
    }
    // Compared as a double, before the cast to long below, which would be undefined for a value
    // too large for long.
    if (!(frames <= kMaxStepFrames)) throw RequestError("at most 1000000 frames per step");
    // The loop itself has no early way out short of an exception; a hook that wants to stop sooner
    // does nothing when called, as the fuzz session's does once its frames are used up.
    for (long i = 0; i < static_cast<long>(frames); ++i) hooks_.runFrame();
    return State();
}

// Only one criterion applies, the first present of tag, name and type. No match is a success with
// an empty list, whereas a type the registry does not know is an error, so a misspelt type is not
// mistaken for an absent one.
nlohmann::json AutomationServer::Find(const Json& request) const {
    const bool includeInactive = request.value("includeInactive", false);
    std::function<bool(GameObject*)> match;
    if (request.contains("tag")) {
        const std::string tag = RequireString(request, "tag");
        // Captured by copy, here and below, because the string ends with its branch while the
        // match runs later, in the walk over the world.
        match = [tag](GameObject* go) { return go->tag == tag; };
    } else if (request.contains("name")) {
        const std::string name = RequireString(request, "name");
        match = [name](GameObject* go) { return go->name == name; };
    } else if (request.contains("type")) {
        const std::string type = RequireString(request, "type");
        if (!TypeRegistry::Find(type)) throw RequestError("unknown component type " + type);
        match = [type](GameObject* go) { return go->GetComponent(type) != nullptr; };
    } else {
        throw RequestError("find needs \"tag\", \"name\" or \"type\"");
    }
    Json objects = Json::array();
    world_.ForEachObject([&](GameObject* go) {
        if ((includeInactive || go->activeInHierarchy()) && match(go))
            objects.push_back(DescribeObject(go));
        return true;
    });
    return {{"objects", objects}};
}

nlohmann::json AutomationServer::Get(const Json& request) const {
    return {{"fields", ReadFields(*TargetComponent(world_, request))}};
}

// Fields are applied one by one, so when one is refused, those handled before it stay changed.
nlohmann::json AutomationServer::Set(const Json& request) {
    Component* c = TargetComponent(world_, request);
    const Json& fields = Require(request, "fields");
    if (!fields.is_object()) throw RequestError("\"fields\" must be an object");
    ChangingOutsideInput("set");
    ReadContext ctx = AutomationContext(world_);
    auto* transform = dynamic_cast<Transform*>(c);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // Transform names go first, so that "position" sets the world position, the same value Get
        // reports under that key. Other names fall through to the reflected fields.
        if (transform && SetTransformField(*transform, it.key(), it.value(), ctx)) continue;
        const FieldInfo* f = c->GetType().FindField(it.key());
        if (!f) throw RequestError(c->GetType().name + " has no field " + it.key());
        ctx.path = it.key();
        if (!f->read(*c, it.value(), ctx))
            throw RequestError("cannot set " + it.key() + " to " + it.value().dump());
    }
    return Json::object();
}

nlohmann::json AutomationServer::SetActive(const Json& request) {
    GameObject* go = Target(world_, request);
    const auto& v = Require(request, "active");
    if (!v.is_boolean()) throw RequestError("\"active\" must be true or false");
    ChangingOutsideInput("set_active");
    go->SetActive(v.get<bool>());
    return Json::object();
}

// A missing "args" means a call with an empty array.
nlohmann::json AutomationServer::Call(const Json& request) {
    Component* c = TargetComponent(world_, request);
    const std::string name = RequireString(request, "method");
    const MethodInfo* m = c->GetType().FindMethod(name);
    if (!m) throw RequestError(c->GetType().name + " has no method " + name);
    ChangingOutsideInput("call");
    const Json args = request.contains("args") ? request["args"] : Json::array();
    ReadContext ctx = AutomationContext(world_);
    ctx.path = name;
    Json result = m->call(*c, args, ctx);
    // Failure comes back through the context, not the return value, so it is tested before the
    // result is used.
    if (ctx.failed) throw RequestError("cannot call " + name + " with " + args.dump());
    // The result sits under its own key, so a method may return any JSON value without clashing
    // with "ok" or "id".
    return {{"result", result}};
}

nlohmann::json AutomationServer::Logs() {
    Json lines = Json::array();
    for (const LogLine& l : Log::TakeLines())
        lines.push_back({{"level", Log::LevelName(l.level)}, {"text", l.text}, {"frame", l.frame}});
    return {{"lines", lines}};
}

// "x" and "y" are required for every action, up and cancel included, and are passed on without a
// check against the screen size.
nlohmann::json AutomationServer::Pointer(const Json& request) {
    const std::string action = RequireString(request, "action");
    const Vector2 at{static_cast<float>(RequireNumber(request, "x")),
                     static_cast<float>(RequireNumber(request, "y"))};
    const auto known = Input::PointerActionFromName(action);
    if (!known) throw RequestError("\"action\" must be down, move, up or cancel");
    Input::QueuePointer(*known, at, InputSource::Automation);
    return Json::object();
}

nlohmann::json AutomationServer::Key(const Json& request) {
    const std::string name = RequireString(request, "key");
    const KeyCode key = Input::KeyFromName(name);
    // None is what an unrecognised name gives, so it can never be queued as a key.
    if (key == KeyCode::None)
        throw RequestError("unknown key " + name +
                           " (A..Z, Space, Escape, Return, Tab, Up, Down, Left, Right, PadA, PadB, "
                           "PadStart, PadUp..)");
    KeyAction action = KeyAction::Tap;
    if (request.contains("action")) {
        const std::string what = RequireString(request, "action");
        if (what == "down")
            action = KeyAction::Down;
        else if (what == "up")
            action = KeyAction::Up;
        else if (what != "tap")
            throw RequestError("\"action\" must be tap, down or up");
    }
    Input::QueueKey(key, action, InputSource::Automation);
    return Json::object();
}

nlohmann::json AutomationServer::Stick(const Json& request) {
    const double x = RequireNumber(request, "x"), y = RequireNumber(request, "y");
    // Each axis is checked on its own, so a full diagonal of (1, 1), longer than 1, is accepted.
    // The negated form refuses NaN too.
    if (!(std::abs(x) <= 1) || !(std::abs(y) <= 1))
        throw RequestError("the stick's \"x\" and \"y\" go from -1 to 1");
    Input::QueueStick({static_cast<float>(x), static_cast<float>(y)}, InputSource::Automation);
    return Json::object();
}

nlohmann::json AutomationServer::Click(const Json& request) {
    GameObject* go = Target(world_, request);
    if (!hooks_.click)
        throw RequestError("click is not available: the game has no UI input dispatcher");
    // The hook returns the reason it could not click, or an empty string on success; the
    // screenshot hook follows the same convention.
    if (std::string error = hooks_.click(go); !error.empty()) throw RequestError(error);
    // Told only of clicks that succeeded, and after the fact, unlike outsideInput, which runs
    // before a change.
    if (hooks_.clicked) hooks_.clicked(*go);
    return Json::object();
}

// Called after the checks that can be made up front, so a request they refuse is not announced. A
// set or call that was announced may still fail on a field or an argument.
void AutomationServer::ChangingOutsideInput(const char* what) {
    if (hooks_.outsideInput) hooks_.outsideInput(what);
}

// The file name goes to the hook as given and is echoed only once the hook reports success.
nlohmann::json AutomationServer::Screenshot(const Json& request) {
    const std::string file = RequireString(request, "file");
    if (!hooks_.screenshot) throw RequestError("screenshot is not available: no renderer");
    if (std::string error = hooks_.screenshot(file); !error.empty()) throw RequestError(error);
    return {{"file", file}};
}

}  // namespace upshot
