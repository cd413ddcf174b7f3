// The launch gesture through the real game binary's automation protocol, as a QA script plays it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Writes the requests to a file, runs the game with that file as its standard input and returns
// one parsed value per line of output. A line that is not JSON becomes a discarded value instead
// of throwing, and a pipe that cannot be opened gives an empty list.
std::vector<nlohmann::json> Play(const std::vector<std::string>& requests) {
    const std::string input = ::testing::TempDir() + "player_gesture.jsonl";
    {
        std::ofstream out(input);
        for (const auto& r : requests) out << r << "\n";
    }
    const std::string command = std::string(UPSHOT_BINARY) +
                                " --headless --automation --seed 3 --data-dir " +
                                ::testing::TempDir() + " < " + input + " 2>/dev/null";
    std::vector<nlohmann::json> answers;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return answers;
    // An answer longer than this buffer would be split into two entries and shift every index
    // after it.
    char buffer[1 << 16];
    while (std::fgets(buffer, sizeof buffer, pipe))
        answers.push_back(nlohmann::json::parse(buffer, nullptr, false));
    pclose(pipe);
    return answers;
}

TEST(AutomationGesture, HoldDragReleaseGivesTheBallFivePercentOfTheDragPerPixel) {
    // Answers are read by the position of their request: 5 is the state while aiming, 10 the
    // ball's body after the release.
    const auto answers = Play({
        R"({"cmd":"step","frames":2})",
        R"({"cmd":"click","path":"Game/Canvas/StartWnd/BG/Buttons/Start"})",
        R"({"cmd":"step","frames":200})",
        R"({"cmd":"pointer","action":"down","x":540,"y":800})",
        R"({"cmd":"step","frames":30})",
        R"({"cmd":"state"})",
        R"({"cmd":"pointer","action":"move","x":400,"y":560})",
        R"({"cmd":"step","frames":5})",
        R"({"cmd":"pointer","action":"up","x":400,"y":560})",
        R"({"cmd":"step","frames":1})",
        R"({"cmd":"get","path":"Ball","component":"Rigidbody2D"})",
    });
    ASSERT_EQ(answers.size(), 11u);
    EXPECT_FLOAT_EQ(answers[5]["timeScale"].get<float>(), 0.06f);  // slow motion while aiming
    const auto velocity = answers[10]["fields"]["velocity"];
    ASSERT_TRUE(velocity.is_array()) << answers[10].dump();
    // The pointer went from 540 to 400 and from 800 to 560, so the launch points against the drag:
    // 7 and 12.
    EXPECT_NEAR(velocity[0].get<float>(), 0.05f * 140, 1e-3f);
    EXPECT_NEAR(velocity[1].get<float>(), 0.05f * 240, 1e-3f);
}

}  // namespace
