#pragma once
// Sends the player's best runs to the board of runs, never in the way of play: a run to send is
// copied into the data folder's "board-queue/" at once, and the queue is sent from the game's
// thread, one request at a time, each answered later (BoardLink), oldest run first, keeping what
// could not be sent (no network, a board that is down or busy, no board at that address) to try
// again later, in this session or the next. A refusal by the board is final: that run is dropped
// and the player is told why. A run the board took is followed until its replay has judged it,
// and the player hears the verdict.
//
// The player is a random id and a secret token, made on the first submission and kept beside the
// save in "BoardPlayer.json" (readable by the player alone); the board keeps only the token's
// digest. The first time, the game says what it sends. The board's address comes from --board or
// the settings ("boardUrl"), in a page its own origin by default; "submitRuns": false sends
// nothing; "displayName" is the name shown.
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/BoardLink.h"

namespace upshot {

class BoardSubmitter {
public:
    static constexpr const char* kPlayerFileName = "BoardPlayer.json";
    static constexpr const char* kQueueFolderName = "board-queue";
    /// The most runs kept waiting: past it the oldest gives way (a later best is the better run).
    static constexpr size_t kMostQueued = 8;

    /// The one submitter of the process.
    static BoardSubmitter& Instance();
    /// The board named on the command line: it takes the place of the settings' address.
    static void SetBoardOverride(const std::string& url);
    /// The board runs go to now; empty when none is set or submitting is off.
    static std::string BoardUrl();
    /// The board named on the command line or in the settings (in a page its own origin by
    /// default), whether runs are sent or not (the board screen reads it); empty when none is set.
    static std::string BoardAddress();
    /// This data folder's player id on the board; empty before its first submission.
    static std::string PlayerId();

    /// Queues the recording in `file` (of the data folder in use) for the board, when there is one.
    void Enqueue(const std::string& file);
    /// Sends what earlier sessions of the data folder in use left queued (a session's start).
    void SendWaiting();
    /// Sends what is due and hears the board's answers: once a frame, on the game's thread.
    void Frame();
    /// Tries again at once what waits (the page is online again).
    void TryNow();
    /// Sends what is queued one last time, waiting for the answers. main() calls it before it
    /// returns: left to the end of the program, a request would still be talking to the board
    /// while the HTTP library's own statics are torn down.
    void Stop();

private:
    class QueuePass;
    struct Verdict {  ///< a run the board took, whose replay has not judged it yet
        std::string url, run;
        std::chrono::steady_clock::time_point next, giveUp;
    };

    BoardSubmitter();
    ~BoardSubmitter();
    void Wake(const std::string& dataFolder, const std::string& url);
    /// Sends `request` and keeps its answer for the next frame (the answer may come on another
    /// thread).
    void Ask(const std::string& url, BoardRequest request);
    std::optional<BoardAnswer> TakeAnswer();
    void FollowVerdict();
    void Heard(const BoardAnswer& verdict);

    std::string url_;                ///< the board, as the game last set it
    std::set<std::string> folders_;  ///< data folders whose queue holds runs, or whose name changed
    std::string nameSeen_;           ///< the display name as the game last saw it
    std::string urlSeen_;            ///< the board as the game last saw it
    std::unique_ptr<QueuePass> pass_;
    bool asking_ = false;  ///< a request is out
    std::mutex answerMutex_;
    std::optional<BoardAnswer> answer_;
    std::chrono::steady_clock::time_point nextTry_{};
    std::chrono::seconds retry_;
    std::vector<Verdict> verdicts_;
    bool askingVerdict_ = false;
    bool stopping_ = false;
};

}  // namespace upshot
