#include "app/BoardSubmitter.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/DisplayName.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/Storage.h"
#include "platform/scene/Application.h"

namespace upshot {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr auto kFirstRetry = std::chrono::seconds(5);
constexpr auto kLongestRetry = std::chrono::minutes(5);

std::mutex overrideMutex;
std::string boardOverride;

/// `bytes` (at most 256) random bytes from the system, in lowercase hex.
std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    // getentropy: the system's randomness on the desktop and in the page alike.
    if (getentropy(raw.data(), bytes) != 0) {  // none: a generator seeded from the device
        std::random_device device;
        for (char& c : raw) c = static_cast<char>(device());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

struct PlayerFile {
    std::string player, token;
    std::string nameSent;  ///< the display name the board has
    bool told = false;     ///< the player has been told what is sent
};

std::string PlayerFilePath(const std::string& dataFolder) {
    return Storage::Combine(dataFolder, BoardSubmitter::kPlayerFileName);
}

/// The player file of the folder; nullopt when there is none, or (with `problem` set) when it
/// cannot be read.
std::optional<PlayerFile> ReadPlayer(const std::string& dataFolder,
                                     std::string* problem = nullptr) {
    const std::string file = PlayerFilePath(dataFolder);
    if (!Storage::Exists(file)) return std::nullopt;
    std::string error;
    const auto text = Storage::ReadAllText(file, Storage::kSmallFileBytes, error);
    const auto j = text ? ParseJson(*text, 4, error) : std::nullopt;
    if (!j || !j->is_object() || !j->value("player", Json()).is_string() ||
        !j->value("token", Json()).is_string()) {
        if (problem)
            *problem = "The board's player file " + file + " cannot be read" +
                       (error.empty() ? "" : ": " + error);
        return std::nullopt;
    }
    return PlayerFile{(*j)["player"], (*j)["token"], j->value("nameSent", ""),
                      j->value("told", false)};
}

bool WritePlayer(const std::string& dataFolder, const PlayerFile& p, std::string& problem) {
    const std::string file = PlayerFilePath(dataFolder);
    const Json j = {
        {"player", p.player}, {"token", p.token}, {"nameSent", p.nameSent}, {"told", p.told}};
    std::string error;
    if (!Storage::WriteAllText(file, j.dump() + "\n", error)) {
        problem = "Cannot keep the board's player file " + file + ": " + error;
        return false;
    }
    chmod(file.c_str(), S_IRUSR | S_IWUSR);  // the token is the player's secret
    return true;
}

/// The player of this data folder, made on the first submission (and the player told what is sent).
std::optional<PlayerFile> PlayerOf(const std::string& dataFolder) {
    std::string problem;
    if (auto known = ReadPlayer(dataFolder, &problem)) return known;
    if (!problem.empty()) {  // unreadable: never overwritten
        Log::Warning(problem + "; no run is sent to the board");
        return std::nullopt;
    }
    PlayerFile made{RandomHex(16), RandomHex(32), "", true};
    if (!WritePlayer(dataFolder, made, problem)) {
        Log::Error(problem);
        return std::nullopt;
    }
    Application::PostNotice(
        {"最佳成绩将发送到排行榜：随机玩家编号、显示名称和这局的录像（可在设置中关闭）", {}});
    Log::Info("The board knows this player as " + made.player +
              "; runs are sent with their recording");
    return made;
}

BoardHeaders Identity(const PlayerFile& p) {
    return {{"X-Upshot-Player", p.player}, {"X-Upshot-Token", p.token}};
}

/// The board's one-line error in an answer, or the status.
std::string Why(const BoardAnswer& a) {
    const Json j = Json::parse(a.body, nullptr, false);
    if (j.is_object() && j.contains("error") && j["error"].is_string())
        return j["error"].get<std::string>();
    return "status " + std::to_string(a.status);
}

/// A refusal the run cannot get past by waiting. Not: busy (429), too slow (408), or an address
/// where no board answers the API (404, 405: a plain web server, such as one serving the page).
bool Final(const BoardAnswer& a) {
    return a.status >= 400 && a.status < 500 && a.status != 429 && a.status != 408 &&
           a.status != 404 && a.status != 405;
}

/// The runs waiting in `queue`, oldest first.
std::vector<fs::path> QueuedRuns(const std::string& queue) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(queue, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".jsonl")
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// What the player is told on the start window's notice line.
constexpr const char* kSentNotice = "这局已发送到排行榜，正在验证";
constexpr const char* kRankedNotice = "排行榜已收录这局：{0} 分";
constexpr const char* kRefusedNotice = "排行榜未收录这局：{0}";
constexpr const char* kKeptNotice = "暂时连不上排行榜，这局已保存，稍后再发送";

constexpr auto kVerdictEvery = std::chrono::seconds(5);
constexpr auto kVerdictPatience = std::chrono::minutes(10);

}  // namespace

/// One pass over a data folder's queue: the display name if it changed, then each run, oldest
/// first, until the board has all or one must wait. It says what to ask next and takes each
/// answer; the submitter does the asking.
class BoardSubmitter::QueuePass {
public:
    QueuePass(std::string dataFolder, std::string url, std::string name)
        : folder_(std::move(dataFolder)),
          url_(std::move(url)),
          name_(std::move(name)),
          files_(QueuedRuns(Storage::Combine(folder_, kQueueFolderName))),
          player_(ReadPlayer(folder_)) {}  // unreadable: said when the run was queued

    const std::string& folder() const { return folder_; }
    const std::string& url() const { return url_; }
    /// Something was kept for later (the board could not be reached or was busy).
    bool waiting() const { return waiting_; }
    /// The runs the board took in this pass, by its numbers.
    const std::vector<std::string>& taken() const { return taken_; }

    std::optional<BoardRequest> Next() {
        if (!player_) return std::nullopt;
        if (!nameAsked_) {
            nameAsked_ = true;
            if (!name_.empty() && name_ != player_->nameSent) {
                if (std::string problem = DisplayName::Problem(name_); !problem.empty()) {
                    Log::Warning("The display name \"" + name_ +
                                 "\" is not sent to the board: " + problem);
                } else {
                    asked_ = Asked::Name;
                    return BoardRequest{"PUT", "/api/players/" + player_->player + "/name",
                                        Identity(*player_), Json{{"name", name_}}.dump(),
                                        "application/json"};
                }
            }
        }
        for (; next_ < files_.size(); ++next_) {
            std::string error;
            auto text = Storage::ReadAllText(files_[next_].string(), 16u << 20, error);
            if (!text) {
                Storage::Delete(files_[next_].string());
                continue;
            }
            asked_ = Asked::Run;
            return BoardRequest{"POST", "/api/runs", Identity(*player_), std::move(*text),
                                "application/x-ndjson"};
        }
        return std::nullopt;
    }

    void Take(const BoardAnswer& a) {
        if (asked_ == Asked::Name)
            TakeName(a);
        else
            TakeRun(a);
        asked_ = Asked::Nothing;
    }

private:
    enum class Asked { Nothing, Name, Run };

    void TakeName(const BoardAnswer& a) {
        if (a.status == 200) {
            player_->nameSent = name_;
            std::string error;
            if (!WritePlayer(folder_, *player_, error)) Log::Warning(error);
        } else if (a.status != 0) {
            Log::Warning("The board did not take the name \"" + name_ + "\": " + Why(a));
        }
    }

    void TakeRun(const BoardAnswer& a) {
        const std::string file = files_[next_].string();
        if (a.status == 200 || a.status == 202) {
            Log::Info("The run is on its way to the board " + url_ + ": " + a.body);
            Application::PostNotice({kSentNotice, {}});
            const Json j = Json::parse(a.body, nullptr, false);
            if (j.is_object() && j.contains("run") && j["run"].is_number_unsigned())
                taken_.push_back(std::to_string(j["run"].get<uint64_t>()));
            Storage::Delete(file);
            ++next_;
        } else if (Final(a)) {
            Log::Warning("The board " + url_ + " refused the run: " + Why(a));
            Application::PostNotice({kRefusedNotice, {Why(a)}});
            Storage::Delete(file);
            ++next_;
        } else {
            const bool noBoard = a.status == 404 || a.status == 405;
            Log::Info("The run waits for the board " + url_ + ": " +
                      (noBoard    ? "no board answers there"
                       : a.status ? Why(a)
                                  : a.error));
            Application::PostNotice({kKeptNotice, {}});
            waiting_ = true;
            next_ = files_.size();
        }
    }

    std::string folder_, url_, name_;
    std::vector<fs::path> files_;
    std::optional<PlayerFile> player_;
    size_t next_ = 0;
    bool nameAsked_ = false;
    Asked asked_ = Asked::Nothing;
    bool waiting_ = false;
    std::vector<std::string> taken_;
};

BoardSubmitter& BoardSubmitter::Instance() {
    static BoardSubmitter submitter;
    return submitter;
}

BoardSubmitter::BoardSubmitter() : retry_(kFirstRetry) {}
BoardSubmitter::~BoardSubmitter() = default;

void BoardSubmitter::SetBoardOverride(const std::string& url) {
    std::lock_guard lock(overrideMutex);
    boardOverride = url;
}

std::string BoardSubmitter::BoardUrl() {
    if (!Settings::Current().submitRuns) return {};
    return BoardAddress();
}

std::string BoardSubmitter::BoardAddress() {
    const SettingsValues settings = Settings::Current();
    std::lock_guard lock(overrideMutex);
    std::string url = !boardOverride.empty()       ? boardOverride
                      : !settings.boardUrl.empty() ? settings.boardUrl
                                                   : DefaultBoardUrl();
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string BoardSubmitter::PlayerId() {
    const auto player = ReadPlayer(Storage::PersistentDataPath());
    return player ? player->player : std::string();
}

void BoardSubmitter::Enqueue(const std::string& file) {
    const std::string url = BoardUrl();
    if (url.empty()) return;
    const std::string dataFolder = Storage::PersistentDataPath();
    if (!PlayerOf(dataFolder)) return;  // said why
    std::string error;
    const auto text = Storage::ReadAllText(file, 16u << 20, error);
    const std::string queue = Storage::Combine(dataFolder, kQueueFolderName);
    std::error_code ec;
    fs::create_directories(queue, ec);
    // Named by the time it was queued: the queue is sent oldest first.
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string queued =
        Storage::Combine(queue, std::to_string(stamp) + "-" + fs::path(file).filename().string());
    if (!text || !Storage::WriteAllText(queued, *text, error)) {
        Log::Warning("The run in " + file + " is not queued for the board: " + error);
        return;
    }
    const std::vector<fs::path> waiting = QueuedRuns(queue);
    for (size_t i = 0; i + kMostQueued < waiting.size(); ++i) {
        Log::Info("The board's queue is full: " + waiting[i].filename().string() +
                  " gives way to the newer run");
        Storage::Delete(waiting[i].string());
    }
    Wake(dataFolder, url);
}

void BoardSubmitter::SendWaiting() {
    const std::string url = BoardUrl();
    if (url.empty()) return;
    const std::string dataFolder = Storage::PersistentDataPath();
    std::error_code ec;
    if (fs::is_empty(Storage::Combine(dataFolder, kQueueFolderName), ec) || ec) return;
    if (PlayerOf(dataFolder)) Wake(dataFolder, url);
}

void BoardSubmitter::Wake(const std::string& dataFolder, const std::string& url) {
    folders_.insert(dataFolder);
    url_ = url;
}

void BoardSubmitter::TryNow() {
    nextTry_ = {};
    retry_ = kFirstRetry;
}

void BoardSubmitter::Ask(const std::string& url, BoardRequest request) {
    asking_ = true;
    AskBoard(url, std::move(request), [this](BoardAnswer answer) {
        std::lock_guard lock(answerMutex_);
        answer_ = std::move(answer);
    });
}

std::optional<BoardAnswer> BoardSubmitter::TakeAnswer() {
    std::lock_guard lock(answerMutex_);
    std::optional<BoardAnswer> answer = std::move(answer_);
    answer_.reset();
    return answer;
}

void BoardSubmitter::Frame() {
    // A name changed in the settings goes to the board at once, for a player it knows already.
    if (const std::string& name = Settings::Current().displayName; name != nameSeen_) {
        nameSeen_ = name;
        const std::string url = BoardUrl();
        if (!url.empty() && ReadPlayer(Storage::PersistentDataPath()))
            Wake(Storage::PersistentDataPath(), url);
    }
    // A board found only now (the page's own origin answers as one): what earlier sessions left.
    if (const std::string url = BoardUrl(); url != urlSeen_) {
        urlSeen_ = url;
        if (!url.empty()) SendWaiting();
    }
    if (asking_) {
        std::optional<BoardAnswer> answer = TakeAnswer();
        if (!answer) return;
        asking_ = false;
        if (askingVerdict_)
            Heard(*answer);
        else
            pass_->Take(*answer);
        askingVerdict_ = false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!pass_ && !folders_.empty() && (stopping_ || now >= nextTry_))
        pass_ =
            std::make_unique<QueuePass>(*folders_.begin(), url_, Settings::Current().displayName);
    if (pass_) {
        if (std::optional<BoardRequest> request = pass_->Next())
            return Ask(pass_->url(), std::move(*request));
        for (const std::string& run : pass_->taken())
            verdicts_.push_back({pass_->url(), run, now + kVerdictEvery, now + kVerdictPatience});
        if (pass_->waiting() && !stopping_) {
            WhenBackOnline([this] { TryNow(); });
            nextTry_ = now + retry_;
            retry_ = std::min(retry_ * 2,
                              std::chrono::duration_cast<std::chrono::seconds>(kLongestRetry));
        } else {
            folders_.erase(pass_->folder());
            if (!pass_->waiting()) retry_ = kFirstRetry;
        }
        pass_.reset();
    }
    if (!stopping_) FollowVerdict();
}

// The board replays a run it took within seconds to minutes: its verdict is asked for every few
// seconds, for a while, and told to the player.
void BoardSubmitter::FollowVerdict() {
    const auto now = std::chrono::steady_clock::now();
    verdicts_.erase(std::remove_if(verdicts_.begin(), verdicts_.end(),
                                   [&](const Verdict& v) { return now > v.giveUp; }),
                    verdicts_.end());
    if (verdicts_.empty() || now < verdicts_.front().next) return;
    std::rotate(verdicts_.begin(), verdicts_.begin() + 1,
                verdicts_.end());  // the others' turn next
    Verdict& v = verdicts_.back();
    v.next = now + kVerdictEvery;
    askingVerdict_ = true;
    Ask(v.url, BoardRequest{"GET", "/api/runs/" + v.run, {}, "", ""});
}

void BoardSubmitter::Heard(const BoardAnswer& a) {
    const Json j = Json::parse(a.body, nullptr, false);
    if (a.status != 200 || !j.is_object() || !j.contains("state") || !j.contains("run"))
        return;  // asked again later
    const std::string run =
        j["run"].is_number_unsigned() ? std::to_string(j["run"].get<uint64_t>()) : "";
    const auto it = std::find_if(verdicts_.begin(), verdicts_.end(),
                                 [&](const Verdict& v) { return v.run == run; });
    if (it == verdicts_.end()) return;
    if (j["state"] == "ranked") {
        const std::string score = j.contains("score") ? j["score"].dump() : "?";
        Log::Info("The board " + it->url + " ranked run " + run + " with " + score + " points");
        Application::PostNotice({kRankedNotice, {score}});
    } else if (j["state"] == "refused") {
        const std::string reason = j.value("reason", std::string("no reason given"));
        Log::Warning("The board " + it->url + " refused run " + run +
                     " after its replay: " + reason);
        Application::PostNotice({kRefusedNotice, {reason}});
    } else {
        return;  // still queued or being verified
    }
    verdicts_.erase(it);
}

void BoardSubmitter::Stop() {
    stopping_ = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while ((asking_ || pass_ || !folders_.empty()) && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    StopBoardRequests();
}

}  // namespace upshot
