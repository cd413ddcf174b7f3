// Records a short bot run with the real binary, plays it back, and holds the two to the same
// state hashes at every death and at the end; then checks that broken or foreign recordings are
// refused with one clear line and nothing played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::vector<std::string> out;  ///< stdout lines
    std::vector<std::string> err;  ///< stderr lines
};

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

Result RunGame(const std::string& arguments, const fs::path& dir) {
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string command = std::string(UPSHOT_BINARY) + " --headless " + arguments + " >" +
                                out.string() + " 2>" + err.string();
    Result r;
    r.status = std::system(command.c_str());
    r.out = Lines(out);
    r.err = Lines(err);
    return r;
}

/// The lines both a recording run and its replay print: "death N at frame F: state H", "end ...".
std::vector<std::string> HashLines(const std::vector<std::string>& lines) {
    std::vector<std::string> hashes;
    for (const std::string& line : lines)
        if (line.rfind("death ", 0) == 0 || line.rfind("end at frame ", 0) == 0)
            hashes.push_back(line);
    return hashes;
}

std::vector<std::string> ErrorLines(const std::vector<std::string>& lines) {
    std::vector<std::string> errors;
    for (const std::string& line : lines)
        if (line.rfind("upshot: ", 0) == 0) errors.push_back(line);
    return errors;
}

class ReplayProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // ctest runs each test in a process of its own, side by side: each records its own run.
        dir_ =
            fs::path(::testing::TempDir()) / ("upshot-replay-process-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        // The bot dies in the first 40 s of seed 48 (most seeds see no death that soon).
        recorded_ = RunGame("--autoplay 40 --seed 48 --data-dir " + (dir_ / "data").string() +
                                " --record " + (dir_ / "run.jsonl").string(),
                            dir_);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    static fs::path dir_;
    static Result recorded_;

    /// A copy of the recording with `edit` applied to its lines.
    fs::path Edited(const std::string& name,
                    const std::function<void(std::vector<std::string>&)>& edit) {
        std::vector<std::string> lines = Lines(dir_ / "run.jsonl");
        edit(lines);
        const fs::path file = dir_ / name;
        std::ofstream out(file);
        for (const std::string& line : lines) out << line << "\n";
        return file;
    }
};
fs::path ReplayProcessTest::dir_;
Result ReplayProcessTest::recorded_;

TEST_F(ReplayProcessTest, AReplayPrintsTheRecordedHashAtEveryDeathAndAtTheEnd) {
    ASSERT_EQ(recorded_.status, 0);
    const auto recordedHashes = HashLines(recorded_.out);
    ASSERT_GE(recordedHashes.size(), 2u) << "the bot should die at least once in 40 s";
    const Result replayed = RunGame("--replay " + (dir_ / "run.jsonl").string(), dir_);
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(HashLines(replayed.out), recordedHashes);
    ASSERT_FALSE(replayed.out.empty());
    EXPECT_EQ(replayed.out.back().rfind("replay: the same run as recorded", 0), 0u)
        << replayed.out.back();
}

TEST_F(ReplayProcessTest, TheBestRunKeptBesideTheSaveReplaysUpToItsDeath) {
    const fs::path best = dir_ / "data" / "BestRun.jsonl";
    ASSERT_TRUE(fs::exists(best));
    const Result replayed = RunGame("--replay " + best.string(), dir_);
    EXPECT_EQ(replayed.status, 0);
    const auto hashes = HashLines(replayed.out);
    ASSERT_GE(hashes.size(), 2u);
    // It ends on the death that set the best score, in the state the session had then.
    const std::string death = hashes[hashes.size() - 2];
    const auto recorded = HashLines(recorded_.out);
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), death), recorded.end()) << death;
}

TEST_F(ReplayProcessTest, AnInputChangedOnTheWayIsCaughtAsADifferentRun) {
    // Move the bot's first drag: the flight, and so the rest of the run, changes.
    const fs::path file = Edited("changed.jsonl", [](std::vector<std::string>& lines) {
        for (std::string& line : lines)
            if (line.find("\"move\"") != std::string::npos) {
                line.replace(line.find("\"x\":"), 4, "\"x\":1");
                break;
            }
    });
    const Result replayed = RunGame("--replay " + file.string(), dir_);
    EXPECT_NE(replayed.status, 0);
    ASSERT_FALSE(replayed.out.empty());
    EXPECT_EQ(replayed.out.back().rfind("replay: differs from the recording", 0), 0u)
        << replayed.out.back();
}

TEST_F(ReplayProcessTest, BrokenOrForeignRecordingsAreRefusedWithOneLineAndNothingPlayed) {
    using Edit = std::function<void(std::vector<std::string>&)>;
    auto replaceIn = [](size_t line, std::string from, std::string to) -> Edit {
        return [=](std::vector<std::string>& lines) {
            lines[line].replace(lines[line].find(from), from.size(), to);
        };
    };
    const struct {
        const char* name;
        Edit edit;
        const char* says;
    } cases[] = {
        {"empty", [](auto& lines) { lines.clear(); }, "is empty"},
        {"foreign", [](auto& lines) { lines = {R"({"playerPoint":250})"}; },
         "is not an Upshot replay"},
        {"cut-short", [](auto& lines) { lines.resize(lines.size() / 2); }, "is cut short"},
        {"garbled", [](auto& lines) { lines[2] = "{\"frame\":3,\"poi"; },
         "line 3: not a JSON record"},
        {"unknown-record", [](auto& lines) { lines[2] = R"({"frame":3,"teleport":true})"; },
         "line 3: an unknown record"},
        {"bad-step", [](auto& lines) { lines[1] = R"({"frame":0,"dt":-1})"; },
         "line 2: a time step outside"},
        {"out-of-order", [](auto& lines) { lines[3] = R"({"frame":0,"key":"Escape"})"; },
         "line 4: frame 0 after frame"},
        {"other-version", replaceIn(0, "\"version\":\"", "\"version\":\"9."), "refused"},
        {"other-content", replaceIn(0, "\"content\":\"", "\"content\":\"f"), "refused"},
        {"bot-claims-a-person", replaceIn(0, "\"played\":\"bot\"", "\"played\":\"person\""),
         "says a person played it, but its inputs came from the bot: refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Edited(std::string(c.name) + ".jsonl", c.edit);
        const Result r = RunGame("--replay " + file.string(), dir_);
        EXPECT_EQ(r.status >> 8, 1);
        EXPECT_TRUE(r.out.empty()) << r.out.front();  // no frame played, no verdict
        const auto errors = ErrorLines(r.err);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
}

}  // namespace
