// The command line: numbers are checked as finite and in range before anything converts them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace upshot {
namespace {

/// The exit code ParseLaunchOptions asks for (nullopt: the game starts) and the options it read.
std::optional<int> Parse(std::vector<std::string> args, LaunchOptions& options) {
    args.insert(args.begin(), "upshot");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(LaunchOptionsTest, NumbersOutsideTheirRangeAreAUsageError) {
    const std::vector<std::vector<std::string>> refused = {
        {"--autoplay", "nan"},
        {"--autoplay", "1e30"},
        {"--autoplay", "inf"},
        {"--autoplay", "-5"},
        {"--autoplay", "0"},
        {"--autoplay", "12abc"},
        {"--autoplay", ""},
        {"--frames", "1e30"},
        {"--frames", "0"},
        {"--size", "99999999999x960"},
        {"--size", "540x960x2"},
        {"--size", "540x"},
        {"--size", "-540x960"},
        {"--seed", "-1"},
        {"--seed", "99999999999999999999999"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        LaunchOptions options;
        EXPECT_EQ(Parse(args, options), 2);
    }
    LaunchOptions options;
    EXPECT_EQ(Parse({"--autoplay", "1e6", "--size", "540X960", "--seed", "18446744073709551615"},
                    options),
              std::nullopt);
    EXPECT_EQ(options.autoplaySeconds, 1e6f);
    EXPECT_EQ(options.width, 540);
    EXPECT_EQ(options.height, 960);
    EXPECT_EQ(options.seed, 18446744073709551615ull);
}

// --help names what each option takes in words and says its ranges in plain numbers, without the
// option library's jargon.
TEST(LaunchOptionsTest, HelpIsInPlainWords) {
    LaunchOptions options;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Parse({"--help"}, options), 0);
    const std::string help = ::testing::internal::GetCapturedStdout();
    for (const char* jargon : {"TEXT", "Excludes", "INT", "FLOAT", "POSITIVE", "[1 - "}) {
        EXPECT_EQ(help.find(jargon), std::string::npos) << jargon << " in:\n" << help;
    }
    for (const char* plain : {"--autoplay SECONDS", "--replay FILE", "--frames N", "1 to 10000000",
                              "0 to 18446744073709551615"}) {
        EXPECT_NE(help.find(plain), std::string::npos) << plain << " not in:\n" << help;
    }
}

}  // namespace
}  // namespace upshot
