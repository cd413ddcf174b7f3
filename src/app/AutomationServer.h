#pragma once
// The automation protocol: one JSON request per line in, exactly one JSON answer per line out
// (see docs/automation.md). It is the game's QA, replay and tooling interface.
#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Clock.h"
#include "platform/scene/World.h"

namespace upshot {

class AutomationServer {
public:
    struct Hooks {
        std::function<void()> runFrame;                                  ///< one frame of the game
        std::function<std::string(const std::string& file)> screenshot;  ///< "" or an error
        std::function<std::string(GameObject* button)> click;            ///< "" or an error
        /// After a click that pressed `button`: a recorded session keeps it as an input.
        std::function<void(const GameObject& button)> clicked;
        /// Before a request changes the game's state outside its input ("set", "set_active",
        /// "call", "seed"): a recorded session cannot replay it from there on.
        std::function<void(const char* request)> outsideInput;
    };

    AutomationServer(World& world, FixedClock& clock, Hooks hooks);

    /// Serves until end of input or "quit"; returns the exit status.
    int Serve(std::istream& in, std::ostream& out);
    /// Answers one request line (public for tests).
    nlohmann::json Handle(const std::string& line, bool& quit);

private:
    using Json = nlohmann::json;
    Json Dispatch(const Json& request, bool& quit);
    Json State() const;
    Json Step(const Json& request);
    Json Find(const Json& request) const;
    Json Get(const Json& request) const;
    Json Set(const Json& request);
    Json SetActive(const Json& request);
    Json Call(const Json& request);
    Json Logs();
    Json Pointer(const Json& request);
    Json Key(const Json& request);
    Json Stick(const Json& request);
    Json Click(const Json& request);
    Json Screenshot(const Json& request);
    void ChangingOutsideInput(const char* what);

    World& world_;
    FixedClock& clock_;
    Hooks hooks_;
};

}  // namespace upshot
