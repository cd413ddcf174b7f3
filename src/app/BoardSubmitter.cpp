#include "app/BoardSubmitter.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include <sys/random.h>
#include <unistd.h>
#include <unistd.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "app/BoardLink.h"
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
std::optional<PlayerFile> ReadPlayer(const std::string& dataFolder, std::string* problem = nullptr) {
    const std::string file = PlayerFilePath(dataFolder);
    if (!Storage::Exists(file)) return std::nullopt;
    std::string error;
    const auto text = Storage::ReadAllText(file, Storage::kSmallFileBytes, error);
    const auto j = text ? ParseJson(*text, 4, error) : std::nullopt;
    if (!j || !j->is_object() || !j->value("player", Json()).is_string() || !j->value("token", Json()).is_string()) {
        if (problem) *problem = "The board's player file " + file + " cannot be read" + (error.empty() ? "" : ": " + error);
        return std::nullopt;
    }
    return PlayerFile{(*j)["player"], (*j)["token"], j->value("nameSent", ""), j->value("told", false)};
}

bool WritePlayer(const std::string& dataFolder, const PlayerFile& p, std::string& problem) {
    const std::string file = PlayerFilePath(dataFolder);
    const Json j = {{"player", p.player}, {"token", p.token}, {"nameSent", p.nameSent}, {"told", p.told}};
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
    Application::PostNotice({"最佳成绩将发送到排行榜：随机玩家编号、显示名称和这局的录像（可在设置中关闭）", {}});
    Log::Info("The board knows this player as " + made.player + "; runs are sent with their recording");
    return made;
}

BoardHeaders Identity(const PlayerFile& p) { return {{"X-Upshot-Player", p.player}, {"X-Upshot-Token", p.token}}; }

/// The board's one-line error in an answer, or the status.
std::string Why(const BoardAnswer& a) {
    const Json j = Json::parse(a.body, nullptr, false);
    if (j.is_object() && j.contains("error") && j["error"].is_string()) return j["error"].get<std::string>();
    return "status " + std::to_string(a.status);
}

bool Final(const BoardAnswer& a) { return a.status >= 400 && a.status < 500 && a.status != 429 && a.status != 408; }

}  // namespace

BoardSubmitter& BoardSubmitter::Instance() {
    static BoardSubmitter submitter;
    return submitter;
}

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
    std::string url = boardOverride.empty() ? settings.boardUrl : boardOverride;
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
                           std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string queued = Storage::Combine(queue, std::to_string(stamp) + "-" + fs::path(file).filename().string());
    if (!text || !Storage::WriteAllText(queued, *text, error)) {
        Log::Warning("The run in " + file + " is not queued for the board: " + error);
        return;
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
    std::lock_guard lock(mutex_);
    folders_.insert(dataFolder);
    url_ = url;
    name_ = Settings::Current().displayName;
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    wake_.notify_one();
}

BoardSubmitter::~BoardSubmitter() { Stop(); }

void BoardSubmitter::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void BoardSubmitter::DeliverMessages() {
    // A name changed in the settings goes to the board at once, for a player it knows already.
    if (const std::string& name = Settings::Current().displayName; name != nameSeen_) {
        nameSeen_ = name;
        const std::string url = BoardUrl();
        if (!url.empty() && ReadPlayer(Storage::PersistentDataPath())) Wake(Storage::PersistentDataPath(), url);
    }
    std::vector<std::pair<bool, std::string>> messages;
    {
        std::lock_guard lock(mutex_);
        if (messages_.empty()) return;
        messages.swap(messages_);
    }
    for (const auto& [warning, line] : messages) {
        if (warning) Log::Warning(line);
        else Log::Info(line);
    }
}

void BoardSubmitter::Say(bool warning, std::string message) {
    std::lock_guard lock(mutex_);
    if (messages_.size() < 100) messages_.emplace_back(warning, std::move(message));
}

void BoardSubmitter::Work() {
    auto retry = kFirstRetry;
    std::unique_lock lock(mutex_);
    // Each pass sends what is queued; at the end of the program one last pass goes before it stops.
    while (true) {
        const std::set<std::string> folders = folders_;
        const std::string url = url_, name = name_;
        lock.unlock();
        bool waiting = false;
        for (const std::string& folder : folders)
            if (!SendQueue(folder, url, name)) waiting = true;
        lock.lock();
        if (!waiting) {
            for (const std::string& folder : folders) folders_.erase(folder);
            retry = kFirstRetry;
        }
        if (stopping_) return;
        if (!waiting) {
            wake_.wait(lock, [&] { return stopping_ || !folders_.empty(); });
        } else {
            wake_.wait_for(lock, retry, [&] { return stopping_; });
            retry = std::min(retry * 2, std::chrono::duration_cast<std::chrono::seconds>(kLongestRetry));
        }
        if (stopping_ && folders_.empty()) return;
    }
}

bool BoardSubmitter::SendQueue(const std::string& dataFolder, const std::string& url, const std::string& name) {
    const std::string queue = Storage::Combine(dataFolder, kQueueFolderName);
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(queue, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".jsonl") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::optional<PlayerFile> player = ReadPlayer(dataFolder);
    if (!player) return true;  // the game's thread said why when it queued the run
    if (name != player->nameSent && !name.empty()) {
        if (std::string problem = DisplayName::Problem(name); !problem.empty()) {
            Say(true, "The display name \"" + name + "\" is not sent to the board: " + problem);
        } else {
            const BoardAnswer a = SendToBoard(url, "PUT", "/api/players/" + player->player + "/name", Identity(*player),
                                              Json{{"name", name}}.dump(), "application/json");
            if (a.status == 200) {
                player->nameSent = name;
                std::string error;
                if (!WritePlayer(dataFolder, *player, error)) Say(true, error);
            } else if (a.status != 0) {
                Say(true, "The board did not take the name \"" + name + "\": " + Why(a));
            }
        }
    }
    for (const fs::path& file : files) {
        std::string error;
        const auto text = Storage::ReadAllText(file.string(), 16u << 20, error);
        if (!text) {
            Storage::Delete(file.string());
            continue;
        }
        const BoardAnswer a = SendToBoard(url, "POST", "/api/runs", Identity(*player), *text, "application/x-ndjson");
        if (a.status == 200 || a.status == 202) {
            Say(false, "The run is on its way to the board " + url + ": " + a.body);
            Storage::Delete(file.string());
        } else if (Final(a)) {
            Say(true, "The board " + url + " refused the run: " + Why(a));
            Storage::Delete(file.string());
        } else {
            Say(false, "The run waits for the board " + url + ": " + (a.status ? Why(a) : a.error));
            return false;
        }
    }
    return true;
}

}  // namespace upshot
