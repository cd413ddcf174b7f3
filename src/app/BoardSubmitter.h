#pragma once
// Sends the player's best runs to the board of runs, never in the way of play: a run to send is
// copied into the data folder's "board-queue/" at once, and a thread of its own sends the queue,
// oldest first, keeping what could not be sent (no network, a board that is down or busy) to try
// again later, in this session or the next. A refusal by the board is final: that run is dropped
// with one warning line saying why.
//
// The player is a random id and a secret token, made on the first submission and kept beside the
// save in "BoardPlayer.json" (readable by the player alone); the board keeps only the token's
// digest. The first time, the game says what it sends. The board's address comes from --board or
// the settings ("boardUrl"); "submitRuns": false sends nothing; "displayName" is the name shown.
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace upshot {

class BoardSubmitter {
public:
    static constexpr const char* kPlayerFileName = "BoardPlayer.json";
    static constexpr const char* kQueueFolderName = "board-queue";

    /// The one submitter of the process.
    static BoardSubmitter& Instance();
    /// The board named on the command line: it takes the place of the settings' address.
    static void SetBoardOverride(const std::string& url);
    /// The board runs go to now; empty when none is set or submitting is off.
    static std::string BoardUrl();
    /// The board named on the command line or in the settings, whether runs are sent or not (the
    /// board screen reads it); empty when none is set.
    static std::string BoardAddress();
    /// This data folder's player id on the board; empty before its first submission.
    static std::string PlayerId();

    /// Queues the recording in `file` (of the data folder in use) for the board, when there is one.
    void Enqueue(const std::string& file);
    /// Sends what earlier sessions of the data folder in use left queued (a session's start).
    void SendWaiting();
    /// Logs what the sending thread has to say (the log belongs to the game's thread), and sends a
    /// display name the player has changed: each frame.
    void DeliverMessages();
    /// Sends what is queued one last time and waits for the sending thread to finish. main() calls
    /// it before it returns: left to the end of the program, the thread would still be talking to
    /// the board while the HTTP library's own statics are torn down.
    void Stop();
    ~BoardSubmitter();

private:
    BoardSubmitter() = default;
    /// Hands the data folder's queue to the sending thread.
    void Wake(const std::string& dataFolder, const std::string& url);
    void Work();
    /// Sends the queue of `folder` (a data folder) as far as it goes; false when something waits.
    bool SendQueue(const std::string& dataFolder, const std::string& url, const std::string& name);
    void Say(bool warning, std::string message);

    std::mutex mutex_;
    std::string url_, name_;  ///< the board and the display name, as the game's thread last set them
    std::vector<std::pair<bool, std::string>> messages_;  ///< (a warning?, the line)
    std::condition_variable wake_;
    std::set<std::string> folders_;  ///< data folders whose queue holds runs, or whose name changed
    std::string nameSeen_;           ///< the display name as the game's thread last saw it
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace upshot
