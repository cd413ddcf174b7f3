// The automation server in process: targets, fields, calls and errors on a small world.
#include <gtest/gtest.h>

#include <sstream>

#include "app/AutomationServer.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Singletons.h"

namespace upshot {

// A component with known starting values, so each answer can be worked out by hand. Awake
// registers it as a singleton, which lets requests name it that way as well as by path and
// component.
class Gauge : public Component {
    UPSHOT_COMPONENT(Gauge, Component)
public:
    int level = 3;
    float rate = 0.5f;
    Ref<GameObject> link;
    int Scale(int by) { return level * by; }
    void Reset() { level = 0; }

protected:
    void Awake() override { Singletons::Set("Gauge", this); }
};

UPSHOT_REFLECT(Gauge) {
    t.Field("level", &Gauge::level);
    t.Field("rate", &Gauge::rate);
    t.Field("link", &Gauge::link);
    t.Method("Scale", &Gauge::Scale);
    t.Method("Reset", &Gauge::Reset);
}

namespace {

// The order of the members matters: the server is built from the world and the clock, so it is
// made after them and destroyed before them.
struct AutomationServerTest : ::testing::Test {
    World world;
    FixedClock clock;
    // Only the hook that runs a frame is filled in; the other four stay empty.
    AutomationServer server{
        world, clock, {[this] { world.Frame(clock.NextFrame()); }, {}, {}, {}, {}}};
    nlohmann::json Ask(const std::string& line) {
        bool quit = false;
        return server.Handle(line, quit);
    }
    void SetUp() override {
        world.Service<InputSystem>();
        GameObject* a = GameObject::Create("A");
        GameObject::Create("B", a->transform());
        a->AddComponent<Gauge>();
    }
};

TEST_F(AutomationServerTest, ReadsWritesAndCallsThroughTheReflectionTable) {
    // 0.5 has an exact binary form, so the float compares equal to the double in the JSON.
    EXPECT_EQ(Ask(R"({"cmd":"get","path":"A","component":"Gauge"})")["fields"]["rate"], 0.5);
    EXPECT_TRUE(Ask(
        R"({"cmd":"set","path":"A","component":"Gauge","fields":{"level":9,"link":{"ref":"A/B"}}})")
                    ["ok"]);
    const auto fields = Ask(R"({"cmd":"get","singleton":"Gauge"})")["fields"];
    EXPECT_EQ(fields["level"], 9);
    EXPECT_EQ(fields["link"]["path"], "A/B");
    // Uses the level of 9 written above: 9 * 2 = 18, where the starting level of 3 would give 6.
    EXPECT_EQ(Ask(R"({"cmd":"call","singleton":"Gauge","method":"Scale","args":[2]})")["result"],
              18);
    EXPECT_TRUE(Ask(R"({"cmd":"call","path":"A","component":"Gauge","method":"Reset"})")["result"]
                    .is_null());
    // Two numbers are enough for a position: x and y are taken and z reads back as 0.
    EXPECT_TRUE(Ask(
        R"({"cmd":"set","path":"A/B","component":"Transform","fields":{"position":[4,5]}})")["ok"]);
    EXPECT_EQ(Ask(R"({"cmd":"get","path":"A/B","component":"Transform"})")["fields"]["position"],
              nlohmann::json::array({4, 5, 0}));
}

TEST_F(AutomationServerTest, EveryBadRequestIsOneErrorAnswer) {
    // Several of the numbers are well-formed but out of range: 1e-50 is above zero yet becomes 0
    // as a float, 1e400 is beyond a double, and 18446744073709551615 is 2^64 - 1, which would turn
    // into -1 if squeezed into a signed 64-bit integer.
    const std::vector<std::string> bad = {
        R"([1,2])",
        R"({"nocmd":1})",
        R"({"cmd":"step"})",
        R"({"cmd":"step","frames":-1})",
        R"({"cmd":"get","path":"A"})",
        R"({"cmd":"get","path":"A","component":"Nope"})",
        R"({"cmd":"get","id":999999,"component":"Gauge"})",
        R"({"cmd":"set","path":"A","component":"Gauge","fields":{"level":"high"}})",
        R"({"cmd":"set","path":"A","component":"Gauge","fields":{"nope":1}})",
        R"({"cmd":"call","path":"A","component":"Gauge","method":"Scale","args":["x"]})",
        R"({"cmd":"call","path":"A","component":"Gauge","method":"Scale"})",
        R"({"cmd":"key","key":"F13"})",
        R"({"cmd":"pointer","action":"tap","x":1,"y":2})",
        R"({"cmd":"click","path":"A"})",
        R"({"cmd":"screenshot","file":"x.png"})",
        R"({"cmd":"set_dt","dt":0})",
        R"({"cmd":"set_dt","dt":1e-50})",
        R"({"cmd":"step","seconds":1e300})",
        R"({"cmd":"step","seconds":1e400})",
        R"({"cmd":"step","frames":1000001})",
        R"({"cmd":"step","frames":18446744073709551615})",
        R"({"cmd":"find","type":"NoSuchType"})",
        // Far deeper than any request needs: answering it would overflow the stack.
        R"({"cmd":"state","id":)" + std::string(60000, '[') + std::string(60000, ']') + "}",
        R"({"cmd":"set","path":"A","component":"Gauge","fields":{"level":)" + std::string(65, '[') +
            std::string(65, ']') + "}}",
    };
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        const auto answer = Ask(line);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_TRUE(answer["error"].is_string());
    }
}

TEST_F(AutomationServerTest, ALineOverItsCapIsOneErrorAnswerAndTheNextIsServed) {
    // The padding is 3 << 20 = 3145728 bytes, three times the cap. The rest of the long line has
    // to be skipped up to its newline; otherwise the second answer would be an error about the
    // leftover padding and not the reply to the short request.
    std::istringstream in(R"({"cmd":"state","pad":")" + std::string(3 << 20, 'x') + "\"}\n" +
                          R"({"cmd":"state"})"
                          "\n");
    std::ostringstream out;
    server.Serve(in, out);
    std::istringstream answers(out.str());
    std::string first, second;
    ASSERT_TRUE(std::getline(answers, first) && std::getline(answers, second)) << out.str();
    EXPECT_NE(first.find("longer than the 1048576 bytes"), std::string::npos) << first;
    EXPECT_EQ(nlohmann::json::parse(second)["ok"], true);
}

TEST_F(AutomationServerTest, StepBySecondsPointerAndLogs) {
    EXPECT_TRUE(Ask(R"({"cmd":"set_dt","dt":0.01})")["ok"]);
    // 0.1 s at 0.01 s a frame is ten frames, counted from 0 in a fresh world.
    EXPECT_EQ(Ask(R"({"cmd":"step","seconds":0.1})")["frame"], 10);
    Ask(R"({"cmd":"pointer","action":"down","x":100,"y":200})");
    // The button is read only after a step, since queued pointer input takes effect in a frame.
    Ask(R"({"cmd":"step","frames":1})");
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().y, 200);
    Ask(R"({"cmd":"pointer","action":"up","x":100,"y":200})");
    Ask(R"({"cmd":"step","frames":1})");
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Asking for the logs also empties them, so this first request clears earlier lines and the
    // next one returns just the warning.
    Ask(R"({"cmd":"logs"})");
    Log::Warning("careful");
    const auto lines = Ask(R"({"cmd":"logs"})")["lines"];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], "warning");
    EXPECT_EQ(lines[0]["text"], "careful");
}

}  // namespace
}  // namespace upshot
