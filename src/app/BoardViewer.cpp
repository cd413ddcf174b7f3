/*
 * Turns the game's board questions into HTTP reads and hands the results back as text messages.
 * Ask starts a read, whose callback only parks the raw answer in arrivals_; Deliver later takes
 * the parked answers, parses a page with ReadTop or starts a playback with Watch, then empties
 * messages_ into the input queue. One mutex guards both lists and the state of the watched run.
 * Serve installs the asker first and, on a live start after a watched run, queues the message that
 * reopens the board screen.
 */
#include "app/BoardViewer.h"

#include <nlohmann/json.hpp>

#include "app/BoardSubmitter.h"
#include "app/GameFingerprint.h"
#include "app/ReplayRun.h"
#include "platform/base/Calendar.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"
#include "platform/input/Input.h"

namespace upshot {
namespace {

using Json = nlohmann::json;

/// The board's one-line error in an answer, or what went wrong on the way.
std::string Why(const BoardAnswer& a) {
    // Status 0 means no HTTP answer came, so there is no body to parse and the transport's own
    // text is used. A 502 with an HTML body ends up as "status 502".
    if (a.status == 0) return a.error;
    std::string error;
    const auto j = ParseJson(a.body, 4, error);
    if (j && j->is_object() && j->contains("error") && (*j)["error"].is_string())
        return (*j)["error"].get<std::string>();
    return "status " + std::to_string(a.status);
}

/// The recording in `file` was made by another version of the game or with other content (the
/// board verified it on its own build).
bool ForeignRun(const std::string& file) {
    std::string error;
    // A header that cannot be read gives false, so the caller falls back to the concrete error
    // instead of blaming another version.
    const auto header = RunRecording::LoadHeader(file, error);
    return header && (header->version != GameVersion() || header->content != ContentFingerprint());
}

Leaderboard::State Failed(const BoardAnswer& a) {
    return a.status == 0 ? Leaderboard::State::Unreachable : Leaderboard::State::Refused;
}

// Rank, score and run are required, and a fraction such as 4.0 is not taken as an integer; without
// them the row is nullopt. Each key is tested with contains first because operator[] on a const
// Json must not be given an absent key.
std::optional<Leaderboard::Entry> ReadEntry(const Json& j, const std::string& me) {
    if (!j.is_object() || !j.contains("rank") || !j["rank"].is_number_integer() ||
        !j.contains("score") || !j["score"].is_number_integer() || !j.contains("run") ||
        !j["run"].is_number_integer())
        return std::nullopt;
    Leaderboard::Entry e;
    e.rank = j["rank"].get<int64_t>();
    e.score = j["score"].get<int>();
    e.run = j["run"].get<int64_t>();
    if (j.contains("name") && j["name"].is_string()) e.name = j["name"].get<std::string>();
    // An empty `me` marks no row as the player's own, even if a row carries an empty player.
    e.mine = !me.empty() && j.contains("player") && j["player"] == me;
    return e;
}

}  // namespace

BoardViewer& BoardViewer::Instance() {
    static BoardViewer viewer;
    return viewer;
}

void BoardViewer::Serve(bool live) {
    // Returns before returnTo_ is touched, so the board to go back to survives the replay session
    // until the next live one.
    if (!live) return Leaderboard::SetAsker(nullptr);
    Leaderboard::SetAsker([this](const Leaderboard::Query& query) { Ask(query); });
    std::lock_guard lock(mutex_);
    if (returnTo_.empty()) return;
    // Back from watching a run: the board screen opens again (as an input, like every answer).
    Leaderboard::Answer open;
    open.state = Leaderboard::State::Open;
    // The exchange empties returnTo_, so the screen reopens once and not at each later session
    // start.
    open.board = std::exchange(returnTo_, {});
    // Pushed directly, since Answer() would lock the mutex already held here.
    messages_.push_back(open.ToText());
}

void BoardViewer::Ask(const Leaderboard::Query& query) {
    const std::string url = BoardSubmitter::BoardAddress();
    if (url.empty()) {
        Leaderboard::Answer none;
        none.state = Leaderboard::State::NoBoard;
        none.board = query.board;
        none.watch = query.run;
        return Answer(none);
    }
    std::string path;
    if (query.kind == Leaderboard::Query::Kind::Watch) {
        path = "/api/runs/" + std::to_string(query.run) + "/recording";
    } else {
        path =
            "/api/boards/" + query.board + "?limit=" + std::to_string(Leaderboard::kShownEntries);
        if (query.board == Leaderboard::kDaily) path += "&day=" + Calendar::Today();
        if (const std::string me = BoardSubmitter::PlayerId(); !me.empty()) path += "&player=" + me;
    }
    // `query` is captured by copy because the caller's reference may be gone when the answer
    // comes. The callback does nothing but store under the lock; parsing, file writes and the
    // replay request wait for Deliver.
    ReadFromBoard(url, path, [this, query](BoardAnswer answer) {
        std::lock_guard lock(mutex_);
        arrivals_.push_back({query, std::move(answer)});
    });
}

void BoardViewer::Answer(Leaderboard::Answer answer) {
    std::lock_guard lock(mutex_);
    messages_.push_back(answer.ToText());
}

Leaderboard::Answer BoardViewer::ReadTop(const std::string& board, const BoardAnswer& a,
                                         const std::string& me) {
    Leaderboard::Answer answer;
    answer.board = board;
    std::string error;
    const auto j = a.status == 200 ? ParseJson(a.body, 6, error) : std::nullopt;
    if (!j || !j->is_object() || !j->contains("entries") || !(*j)["entries"].is_array()) {
        // A 200 with an unusable body gets its own reason, as Why would only say "status 200".
        answer.state = a.status == 200 ? Leaderboard::State::Refused : Failed(a);
        answer.reason = a.status == 200 ? "the board's answer cannot be read" : Why(a);
        return answer;
    }
    // Malformed rows are skipped without using up a place, and rows beyond kShownEntries are
    // dropped even if the board sends more.
    for (const Json& e : (*j)["entries"])
        if (auto entry = ReadEntry(e, me);
            entry && answer.entries.size() < static_cast<size_t>(Leaderboard::kShownEntries))
            answer.entries.push_back(*entry);
    if (j->contains("you")) answer.you = ReadEntry((*j)["you"], me);
    // Set outright, because this row is the player's even when it carries no "player" field.
    if (answer.you) answer.you->mine = true;
    if (j->contains("day") && (*j)["day"].is_string()) answer.day = (*j)["day"].get<std::string>();
    return answer;
}

void BoardViewer::Watch(const Leaderboard::Query& query, const BoardAnswer& a) {
    const std::string file = Storage::Combine(Storage::PersistentDataPath(), kWatchedFileName);
    std::string error;
    // The order matters: a failed download never overwrites the file, and Playable needs it
    // written. Whichever step fails leaves its text in `error`.
    if (a.status == 200 && Storage::WriteAllText(file, a.body, error) &&
        ReplayRun::Playable(file, error)) {
        Log::Infof("Watching run {} from the board ({} points)", query.run, query.score);
        std::lock_guard lock(mutex_);
        watchedFile_ = file;
        caption_ =
            query.name.empty()
                ? Application::Notice{"观看：无名玩家的 {0} 分", {std::to_string(query.score)}}
                : Application::Notice{"观看：{0} 的 {1} 分",
                                      {query.name, std::to_string(query.score)}};
        returnTo_ = query.board;
        Application::RequestReplay(file);
        return;
    }
    Leaderboard::Answer failed;
    failed.watch = query.run;
    failed.state = a.status == 200 ? Leaderboard::State::Refused : Failed(a);
    // With another status neither file step ran, so `error` is still empty and is filled from the
    // answer.
    if (a.status != 200) error = Why(a);
    // The board verified the run on its own build: the player is told so in the game's words.
    failed.reason = a.status == 200 && ForeignRun(file) ? "它来自另一个版本的游戏" : error;
    Log::Warning("Run " + std::to_string(query.run) + " cannot be watched: " + error);
    std::lock_guard lock(mutex_);
    messages_.push_back(failed.ToText());
}

void BoardViewer::Deliver() {
    std::vector<Arrival> arrivals;
    {
        // Swapped out so the loop runs unlocked: Watch and Answer lock the same non-recursive
        // mutex, and network callbacks can go on storing meanwhile.
        std::lock_guard lock(mutex_);
        arrivals.swap(arrivals_);
    }
    for (const Arrival& arrival : arrivals) {
        if (arrival.query.kind == Leaderboard::Query::Kind::Watch) {
            Watch(arrival.query, arrival.answer);
            continue;
        }
        const Leaderboard::Answer answer =
            ReadTop(arrival.query.board, arrival.answer, BoardSubmitter::PlayerId());
        if (answer.state != Leaderboard::State::Ready)
            Log::Warning("The board " + arrival.query.board + " cannot be shown: " + answer.reason);
        Answer(answer);
    }
    std::vector<std::string> messages;
    {
        // Taken after the loop, so answers parsed just now go out in this same frame.
        std::lock_guard lock(mutex_);
        messages.swap(messages_);
    }
    for (std::string& m : messages) Input::QueueMessage(Leaderboard::kChannel, std::move(m));
}

std::optional<Application::Notice> BoardViewer::CaptionFor(const std::string& file) const {
    std::lock_guard lock(mutex_);
    // watchedFile_ is empty until a run has been watched; without the first test an empty `file`
    // would match it and get a blank caption.
    if (file.empty() || file != watchedFile_) return std::nullopt;
    return caption_;
}

}  // namespace upshot
