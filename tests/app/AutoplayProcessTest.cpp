// The autoplay summary, from the real game binary: its "best" is the score on disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(AutoplayProcessTest, TheTotalBestIsTheSavedBestAndTheLastRunIsMarkedCutOff) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "upshot-autoplay-best";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Seed 8 ends 45 s in the middle of a run that scores more than the run before it.
    const std::string command = std::string(UPSHOT_BINARY) +
                                " --headless --autoplay 45 --seed 8 --data-dir " + dir.string() +
                                " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ASSERT_EQ(pclose(pipe), 0) << output;

    std::smatch total;
    ASSERT_TRUE(
        std::regex_search(output, total, std::regex("total: runs \\d+, score \\d+, best (\\d+)")))
        << output;
    std::ifstream save(dir / "PlayerData.sav");
    const std::string saved((std::istreambuf_iterator<char>(save)), {});
    if (saved.empty())
        EXPECT_EQ(total[1].str(), "0") << output;  // no run reached its game over
    else
        EXPECT_EQ(saved, "{\"playerPoint\":" + total[1].str() + "}") << output;
    EXPECT_NE(output.find("(cut off, not saved)"), std::string::npos) << output;
}

}  // namespace
