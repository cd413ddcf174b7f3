#pragma once
// Reads the board of runs for the game's board screen, never in the way of play: each question
// (Leaderboard::Ask) is read from the board without waiting (BoardLink), and the answer is handed
// to the game as an input message at the start of a later frame, where a recording keeps it.
//
// A run to watch is downloaded beside the save ("WatchedRun.jsonl") and played back as the best
// run is (Application::RequestReplay), with a caption naming who played it; after the playback
// the board screen opens again where the player left it.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/BoardLink.h"
#include "core/Leaderboard.h"
#include "platform/scene/Application.h"

namespace upshot {

class BoardViewer {
public:
    static constexpr const char* kWatchedFileName = "WatchedRun.jsonl";

    static BoardViewer& Instance();

    /// A session's start: the game's questions are read from the board from now on (`live`),
    /// or go nowhere (a replay: its answers are in its recording).
    void Serve(bool live);
    /// Each frame before the input is read: the answers that came, as input messages; a
    /// downloaded run is handed on to be played back.
    void Deliver();
    /// The caption of the watched run in `file`, when the playback about to start is one.
    std::optional<Application::Notice> CaptionFor(const std::string& file) const;

    /// What the board answered to a board's page (its JSON body), as the game reads it.
    static Leaderboard::Answer ReadTop(const std::string& board, const BoardAnswer& answer,
                                       const std::string& me);

private:
    BoardViewer() = default;
    void Ask(const Leaderboard::Query& query);
    void Answer(Leaderboard::Answer answer);
    /// The downloaded run: kept beside the save and asked to be played.
    void Watch(const Leaderboard::Query& query, const BoardAnswer& answer);

    struct Arrival {
        Leaderboard::Query query;
        BoardAnswer answer;
    };
    mutable std::mutex mutex_;
    std::vector<Arrival> arrivals_;      ///< answers that came back, for the game's thread
    std::vector<std::string> messages_;  ///< answers to hand the game at the next frame
    std::string watchedFile_;            ///< the run being played back, and its caption
    Application::Notice caption_;
    std::string returnTo_;  ///< the board screen to open again after the playback
};

}  // namespace upshot
