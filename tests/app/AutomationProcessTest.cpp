// Starts the real game binary in automation mode and talks to it over a pipe.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Each line the game prints becomes one element of the result, in order. exitStatus is written
// only if the pipe opened, so otherwise the caller keeps its starting value of -1.
std::vector<nlohmann::json> RunSession(const std::vector<std::string>& requests, int& exitStatus) {
    const std::string input = ::testing::TempDir() + "automation_input.jsonl";
    {
        // The inner scope closes the stream, so the whole input is written out before the shell
        // opens it for reading.
        std::ofstream out(input);
        for (const auto& r : requests) out << r << "\n";
    }
    const std::string command = std::string(UPSHOT_BINARY) +
                                " --headless --automation --seed 7 --content " +
                                UPSHOT_TEST_CONTENT + " --scene Plain --data-dir " +
                                ::testing::TempDir() + " < " + input + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<nlohmann::json> answers;
    if (!pipe) return answers;
    char buffer[65536];
    // Parsing without exceptions turns a line that is not JSON into a discarded value, which still
    // counts towards the number of answers.
    while (std::fgets(buffer, sizeof buffer, pipe))
        answers.push_back(nlohmann::json::parse(buffer, nullptr, false));
    // pclose waits for the game to end and returns its wait status, which is 0 only for a normal
    // exit with code 0.
    exitStatus = pclose(pipe);
    return answers;
}

TEST(AutomationProcessTest, StepsFindsAndReadsAFieldThenEndsWithStatusZero) {
    int status = -1;
    const auto answers = RunSession(
        {
            R"({"cmd":"state"})",
            R"({"cmd":"step","frames":144})",
            R"({"cmd":"find","tag":"Player"})",
            R"({"cmd":"find","name":"Hidden","includeInactive":true})",
            R"({"cmd":"get","path":"Root/Child","component":"Transform"})",
            R"(this is not json)",
            R"({"cmd":"get","path":"Nobody","component":"Transform","id":12})",
            R"({"cmd":"screenshot","file":"/dev/full"})",
            R"({"cmd":"quit"})",
            R"({"cmd":"state"})",
        },
        status);
    ASSERT_EQ(answers.size(), 9u);  // quit answers; nothing after it is served
    EXPECT_EQ(status, 0);
    EXPECT_EQ(answers[0]["frame"], 0);
    EXPECT_EQ(answers[0]["scene"], "Plain");
    EXPECT_EQ(answers[1]["frame"], 144);
    ASSERT_EQ(answers[2]["objects"].size(), 1u);
    EXPECT_EQ(answers[2]["objects"][0]["path"], "Root/Child");
    ASSERT_EQ(answers[3]["objects"].size(), 1u);
    EXPECT_EQ(answers[3]["objects"][0]["activeInHierarchy"], false);
    // The object's world and local positions differ by {1, 2, 0}, so mixing up the two fields
    // would show.
    EXPECT_EQ(answers[4]["fields"]["position"], nlohmann::json::array({1, 3, 0}));
    EXPECT_EQ(answers[4]["fields"]["localPosition"], nlohmann::json::array({0, 1, 0}));
    EXPECT_EQ(answers[5]["ok"], false);
    EXPECT_EQ(answers[6]["ok"], false);
    // A failed request still carries its id back, so the caller can match the error to it.
    EXPECT_EQ(answers[6]["id"], 12);
    EXPECT_EQ(answers[7]["ok"], false) << "a full disk is no screenshot";
    EXPECT_EQ(answers[8]["ok"], true);
}

}  // namespace
