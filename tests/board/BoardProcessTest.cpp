// A real board on localhost (the upshot-board program on a SQLite file, its verifiers in
// processes of their own) against runs recorded by the game: a person's run is ranked with the
// score its replay reaches, tampered and foreign runs are refused, the bot's and automation's
// runs land on the bot board whatever they claim, and a verifier killed mid-replay loses nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>

#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/AutoplayBot.h"
#include "app/GameHost.h"
#include "endless/EndlessScore.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"

namespace upshot {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kPlayer = std::string(32, '1'), kToken = std::string(64, '2');

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The score a kept best run's header names.
int ReadJsonScore(const fs::path& recording) {
    const std::string text = ReadText(recording);
    return Json::parse(text.substr(0, text.find('\n'))).value("score", -1);
}

/// A program started with its output in `log`; killed when the handle goes.
struct Process {
    pid_t pid = -1;
    Process(const std::vector<std::string>& args, const fs::path& log) {
        std::fflush(nullptr);  // nothing buffered is written twice
        pid = fork();
        if (pid == 0) {
            freopen(log.c_str(), "w", stdout);
            freopen((log.string() + ".err").c_str(), "w", stderr);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    void Kill(int signal = SIGTERM) {
        if (pid <= 0) return;
        kill(pid, signal);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~Process() { Kill(); }
};

/// How a session recorded in this process is played.
struct Played {
    uint64_t seed = 48;
    int frames = 144 * 40;
    InputSource source = InputSource::Mouse;
    bool daily = false;  ///< the bot's first tap goes to the daily run's button instead of Start
    int relayFrames =
        -1;  ///< after this many frames nobody plays on, and the ball falls (-1: never)
};

/// A session the bot plays in this process, recorded to `file`, its inputs reaching the game as
/// `how.source` one pixel beside where the bot put them, so they are the inputs of another player
/// (a person with a mouse, or a script through automation). It ends at the session's frame count
/// or a few seconds after its first game over once nobody plays on. Returns the best score at a
/// game over.
int RecordPlayedRun(const Played& how, const fs::path& file) {
    NullAudioDevice::Install();
    LaunchOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    options.seed = how.seed;
    options.record = file.string();
    options.dataDir = (file.parent_path() / ("data-" + file.stem().string())).string();
    fs::remove_all(options.dataDir);
    GameHost host(options);
    host.world().Service<RenderSystem>().SetEnabled(false);
    EXPECT_TRUE(host.Start());
    AutoplayBot bot(host.world());
    int best = 0;
    size_t deaths = 0;
    bool tapped = false;
    int frames = how.frames;
    for (int i = 0; i < frames; ++i) {
        bot.Tick();
        const std::vector<Input::PointerEvent> wanted = Input::QueuedPointerEvents();
        Input::ClearQueued();
        Vector2 shift{1, 0};
        if (how.daily && !tapped && !wanted.empty()) {
            const auto* daily = dynamic_cast<const RectTransform*>(
                host.world().FindByPath("Game/Canvas/StartWnd/BG/Buttons/Daily")->transform());
            shift = daily->worldCenter().xy() - wanted.front().position;
        }
        tapped = tapped || !wanted.empty();
        if (how.relayFrames < 0 || i < how.relayFrames)
            for (const auto& e : wanted)
                Input::QueuePointer(e.action, e.position + shift, how.source);
        host.Frame(1.0f / 144);
        if (host.deathWatch()->deaths().size() > deaths) {
            deaths = host.deathWatch()->deaths().size();
            if (const auto* score = FindObjectOfType<EndlessScore>())
                best = std::max(best, score->ReturnPoint());
            if (how.relayFrames >= 0) frames = std::min(frames, i + 144 * 2);
        }
    }
    EXPECT_TRUE(host.Finish());
    return best;
}

class BoardProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ =
            fs::path(::testing::TempDir()) / ("upshot-board-process-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The bot dies in the first 40 s of seed 48: its runs reach a game over with a score.
        personScore_ = RecordPlayedRun({}, dir_ / "person.jsonl");
        RecordPlayedRun({.source = InputSource::Automation}, dir_ / "automation.jsonl");
        dailyScore_ = RecordPlayedRun({.frames = 144 * 60, .daily = true, .relayFrames = 144 * 8},
                                      dir_ / "daily.jsonl");
        const std::string autoplay = std::string(UPSHOT_BINARY) +
                                     " --headless --autoplay 40 --seed 48 --data-dir " +
                                     (dir_ / "bot-data").string() + " --record " +
                                     (dir_ / "bot.jsonl").string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(autoplay.c_str()), 0);
        // The board, verifying with two verifiers beside it.
        board_ = std::make_unique<Process>(
            std::vector<std::string>{
                UPSHOT_BOARD_BINARY, "serve", "--db", (dir_ / "board.sqlite").string(), "--port",
                "0", "--verifiers", "2", "--scratch", dir_.string(), "--max-bytes", "2000000",
                "--submissions-per-minute", "100", "--requests-per-minute", "100000"},
            dir_ / "board.log");
        const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+)/)");
        for (int i = 0; i < 500 && port_ == 0; ++i) {
            std::smatch m;
            const std::string log = ReadText(dir_ / "board.log");
            if (std::regex_search(log, m, listening))
                port_ = std::stoi(m[1]);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_NE(port_, 0) << ReadText(dir_ / "board.log.err");
    }
    static void TearDownTestSuite() {
        board_.reset();
        fs::remove_all(dir_);
    }

    static httplib::Result Submit(const std::string& recording, const std::string& player = kPlayer,
                                  const std::string& token = kToken) {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(30, 0);
        return client.Post("/api/runs", {{"X-Upshot-Player", player}, {"X-Upshot-Token", token}},
                           recording, "application/x-ndjson");
    }
    static Json Get(const std::string& path) {
        httplib::Client client("127.0.0.1", port_);
        auto res = client.Get(path.c_str());
        return res ? Json::parse(res->body, nullptr, false) : Json();
    }
    /// The run's state once its verifier is done with it.
    static Json Verified(int64_t run) {
        for (int i = 0; i < 1200; ++i) {
            Json state = Get("/api/runs/" + std::to_string(run));
            if (state["state"] == "ranked" || state["state"] == "refused") return state;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }
    /// Submits and waits for the verdict.
    static Json SubmitAndVerify(const std::string& recording, const std::string& player = kPlayer) {
        auto res = Submit(recording, player);
        EXPECT_TRUE(res && res->status / 100 == 2) << (res ? res->body : "no answer");
        if (!res) return {};
        return Verified(Json::parse(res->body)["run"].get<int64_t>());
    }
    static std::string Edited(const std::string& file,
                              const std::function<void(std::string&)>& edit) {
        std::string text = ReadText(dir_ / file);
        edit(text);
        return text;
    }
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }

    static fs::path dir_;
    static std::unique_ptr<Process> board_;
    static int port_;
    static int personScore_;
    static int dailyScore_;
};
fs::path BoardProcessTest::dir_;
std::unique_ptr<Process> BoardProcessTest::board_;
int BoardProcessTest::port_ = 0;
int BoardProcessTest::personScore_ = 0;
int BoardProcessTest::dailyScore_ = -1;

TEST_F(BoardProcessTest, APersonsRunIsRankedWithTheScoreItsReplayReaches) {
    ASSERT_GT(personScore_, 0);
    const Json run = SubmitAndVerify(ReadText(dir_ / "person.jsonl"));
    ASSERT_EQ(run["state"], "ranked") << run.dump();
    EXPECT_EQ(run["board"], "endless");
    EXPECT_EQ(run["score"], personScore_);
    EXPECT_EQ(run["played"], "person");
    const Json board = Get("/api/boards/endless?player=" + kPlayer);
    ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
    EXPECT_EQ(board["entries"][0]["score"], personScore_);
    EXPECT_EQ(board["you"]["rank"], 1);
    // Anyone may fetch the ranked run to watch it: it is the recording as submitted.
    httplib::Client client("127.0.0.1", port_);
    auto recording = client.Get(
        ("/api/runs/" + std::to_string(run["run"].get<int64_t>()) + "/recording").c_str());
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->body, ReadText(dir_ / "person.jsonl"));
    // The same run again is the same run, not a second entry.
    auto again = Submit(ReadText(dir_ / "person.jsonl"));
    ASSERT_TRUE(again);
    EXPECT_EQ(Json::parse(again->body)["run"], run["run"]);
}

TEST_F(BoardProcessTest, ADailyRunRanksOnTheDaysBoardAndItsBestIsKeptApartFromTheBestScore) {
    ASSERT_GE(dailyScore_, 0) << "the daily run should end in a game over once nobody plays on";
    const fs::path data = dir_ / "data-daily";
    const Json kept = Json::parse(ReadText(data / "DailyBest.json"), nullptr, false);
    EXPECT_EQ(kept.value("score", -1), dailyScore_) << kept.dump();
    EXPECT_FALSE(fs::exists(data / "PlayerData.sav"))
        << "a daily run does not set the all-time best";
    EXPECT_TRUE(fs::exists(data / "DailyRun.jsonl"));
    const std::string player = std::string(32, '7');
    const Json run = SubmitAndVerify(ReadText(data / "DailyRun.jsonl"), player);
    ASSERT_EQ(run["state"], "ranked") << run.dump();
    EXPECT_EQ(run["board"], "daily");
    EXPECT_EQ(run["score"], dailyScore_);
    EXPECT_EQ(run["day"], kept["day"]);
    const Json board = Get("/api/boards/daily?player=" + player);
    EXPECT_EQ(board["day"], kept["day"]);
    EXPECT_EQ(board["you"]["score"], dailyScore_) << board.dump();
}

TEST_F(BoardProcessTest, TheDailyRunIsTheSameCourseWhateverTheSessionsSeed) {
    // The bot plays as it sees: on the same course it makes the same moves and dies the same way.
    auto body = [](const fs::path& file) {
        const std::string text = ReadText(file);
        return text.substr(text.find('\n'));
    };
    for (uint64_t seed : {5, 6}) {
        RecordPlayedRun({.seed = seed, .frames = 144 * 15, .daily = true},
                        dir_ / ("daily-" + std::to_string(seed) + ".jsonl"));
        RecordPlayedRun({.seed = seed, .frames = 144 * 15},
                        dir_ / ("endless-" + std::to_string(seed) + ".jsonl"));
    }
    EXPECT_EQ(body(dir_ / "daily-5.jsonl"), body(dir_ / "daily-6.jsonl"));
    EXPECT_NE(body(dir_ / "endless-5.jsonl"), body(dir_ / "endless-6.jsonl"));
}

TEST_F(BoardProcessTest, TamperedRunsAreRefusedWithTheReason) {
    const std::string player = std::string(32, '3');
    const struct {
        const char* name;
        std::function<void(std::string&)> edit;
        const char* says;
    } cases[] = {
        // A better best score in the save the run began with changes the state the run hashes.
        {"edited score",
         [](std::string& t) {
             Replace(t, R"("save":null)", R"("save":"{\"playerPoint\":99999}")");
         },
         "differs from the recording"},
        // One drag moved by a pixel: the flight, and the rest of the run, differ.
        {"edited input",
         [](std::string& t) {
             const size_t move = t.find(R"("pointer":"move","x":)");
             t.replace(t.find("\"x\":", move), 5, "\"x\":9");
         },
         "differs from the recording"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Json run = SubmitAndVerify(Edited("person.jsonl", c.edit), player);
        EXPECT_EQ(run["state"], "refused") << run.dump();
        EXPECT_NE(run.value("reason", "").find(c.says), std::string::npos) << run.dump();
    }
    EXPECT_TRUE(Get("/api/boards/endless?player=" + player)["you"].is_null());
}

TEST_F(BoardProcessTest, ForeignHugeOrGarbledFilesAreRefusedAtOnceWithOneLine) {
    const struct {
        const char* name;
        std::string body;
        int status;
        const char* says;
    } cases[] = {
        {"foreign version",
         Edited("person.jsonl",
                [](std::string& t) { Replace(t, R"("version":"0.1")", R"("version":"0.0")"); }),
         422, "recorded by Upshot 0.0"},
        {"huge", std::string(3000000, '{'), 413, "larger than"},
        {"garbled",
         Edited("person.jsonl",
                [](std::string& t) { t.replace(t.size() / 2, 40, "\x01\x02garbage"); }),
         422, "not a JSON record"},
        {"not a recording", "\x89PNG\r\n", 422, "is not an Upshot replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto res = Submit(c.body, std::string(32, '4'));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        const Json body = Json::parse(res->body, nullptr, false);
        const std::string error = body.value("error", "");
        EXPECT_NE(error.find(c.says), std::string::npos) << res->body;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    // A player's id with another token is refused too (the player made here by naming itself).
    httplib::Client client("127.0.0.1", port_);
    const std::string owner = std::string(32, '6');
    auto named = client.Put(("/api/players/" + owner + "/name").c_str(),
                            {{"X-Upshot-Player", owner}, {"X-Upshot-Token", kToken}},
                            R"({"name":"Ada"})", "application/json");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->status, 200) << named->body;
    auto res = Submit(ReadText(dir_ / "person.jsonl"), owner, std::string(64, '9'));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403) << res->body;
}

TEST_F(BoardProcessTest, TheBotsAndAutomationsRunsLandOnTheBotBoardWhateverTheyClaim) {
    const struct {
        const char* name;
        std::string recording;
        const char* played;
        bool botMatched;
    } cases[] = {
        {"autoplay", ReadText(dir_ / "bot.jsonl"), "bot", true},
        // The bot's run with its marks taken out, claiming a person: its inputs are the bot's own.
        {"disguised",
         Edited("bot.jsonl",
                [](std::string& t) {
                    Replace(t, R"("by":"bot",)", "");
                    Replace(t, R"("played":"bot")", R"("played":"person")");
                }),
         "bot", true},
        {"automation", ReadText(dir_ / "automation.jsonl"), "automation", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Json run = SubmitAndVerify(c.recording, std::string(32, '5'));
        ASSERT_EQ(run["state"], "ranked") << run.dump();
        EXPECT_EQ(run["board"], "bot");
        EXPECT_EQ(run["played"], c.played);
        EXPECT_EQ(run["botMatched"], c.botMatched);
    }
    EXPECT_TRUE(Get("/api/boards/endless?player=" + std::string(32, '5'))["you"].is_null());
    EXPECT_FALSE(Get("/api/boards/bot?player=" + std::string(32, '5'))["you"].is_null());
}

TEST_F(BoardProcessTest, TheGameSendsItsBestRunAndKeepsItQueuedWhileTheBoardIsAway) {
    const fs::path data = dir_ / "sender";
    auto play = [&](const std::string& board) {
        const std::string game = std::string(UPSHOT_BINARY) +
                                 " --headless --autoplay 40 --seed 48 --data-dir " + data.string() +
                                 " --board " + board + " >/dev/null 2>&1";
        return std::system(game.c_str());
    };
    // No board at that address: the best run waits in the queue, play goes on as ever.
    ASSERT_EQ(play("http://127.0.0.1:1"), 0);
    ASSERT_EQ(std::distance(fs::directory_iterator(data / "board-queue"), fs::directory_iterator()),
              1);
    const Json player = Json::parse(ReadText(data / "BoardPlayer.json"));
    EXPECT_EQ((fs::status(data / "BoardPlayer.json").permissions() & fs::perms::others_read),
              fs::perms::none);
    // The next session, with the board there, sends what waited (its own run is no better: not
    // sent).
    ASSERT_EQ(play("http://127.0.0.1:" + std::to_string(port_)), 0);
    EXPECT_TRUE(fs::is_empty(data / "board-queue"));
    Json mine;
    for (int i = 0; i < 400 && mine.is_null(); ++i) {
        mine = Get("/api/boards/bot?player=" + player["player"].get<std::string>())["you"];
        if (mine.is_null()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(mine.is_null()) << "the queued run reached the board and was ranked";
    EXPECT_EQ(mine["score"], ReadJsonScore(data / "BestRun.jsonl"));
}

TEST_F(BoardProcessTest, AVerifierKilledMidReplayLosesNothingAndTheNextVerifiesTheRun) {
    // A board with no verifiers of its own: this test starts and kills them. On SQLite, or on the
    // PostgreSQL server that UPSHOT_BOARD_TEST_PG names (scripts/board-pg: a fresh one).
    const char* server = std::getenv("UPSHOT_BOARD_TEST_PG");
    const std::string db =
        server && *server ? std::string(server) : (dir_ / "kill.sqlite").string();
    Process board({UPSHOT_BOARD_BINARY, "serve", "--db", db, "--port", "0", "--verifiers", "0",
                   "--requests-per-minute", "100000"},
                  dir_ / "kill.log");
    int port = 0;
    const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+)/)");
    for (int i = 0; i < 500 && port == 0; ++i) {
        std::smatch m;
        const std::string log = ReadText(dir_ / "kill.log");
        if (std::regex_search(log, m, listening))
            port = std::stoi(m[1]);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto res = client.Post("/api/runs", {{"X-Upshot-Player", kPlayer}, {"X-Upshot-Token", kToken}},
                           ReadText(dir_ / "person.jsonl"), "application/x-ndjson");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 202) << res->body;
    const std::string path =
        "/api/runs/" + std::to_string(Json::parse(res->body)["run"].get<int64_t>());
    auto state = [&] {
        return Json::parse(client.Get(path.c_str())->body)["state"].get<std::string>();
    };
    const std::vector<std::string> verify = {
        UPSHOT_BOARD_BINARY, "verify", "--db",      db,
        "--lease-seconds",   "2",      "--scratch", dir_.string()};
    {
        Process first(verify, dir_ / "first.log");
        for (int i = 0; i < 500 && state() != "verifying"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(state(), "verifying");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the replay
        first.Kill(SIGKILL);
    }
    EXPECT_EQ(state(), "verifying") << "the run is still held by the dead verifier's claim";
    Process second(verify, dir_ / "second.log");  // it takes the run once the dead claim runs out
    for (int i = 0; i < 1200 && state() == "verifying"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(state(), "ranked");
    EXPECT_EQ(Json::parse(client.Get(path.c_str())->body)["score"], personScore_);
}

}  // namespace
}  // namespace upshot
