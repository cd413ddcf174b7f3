#pragma once
// The board of proven runs as the game sees it. The game asks (the day's board, the all-time
// board, a ranked run to watch) and goes on; the answer comes back later as an input message on
// the channel "board", so a recording of the session holds what the board said and a replay
// shows the same without asking anyone. Who asks the board is the host's business: it sets the
// asker; a replay sets none.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace upshot {

class Leaderboard {
public:
    static constexpr const char* kChannel = "board";
    /// The boards the game shows: the day's daily runs, and the endless runs of all time.
    static constexpr const char* kDaily = "daily";
    static constexpr const char* kAllTime = "endless";
    static constexpr int kShownEntries = 10;

    struct Query {
        enum class Kind { Top, Watch, Open };
        Kind kind = Kind::Top;
        std::string board;  ///< Top, Open: kDaily or kAllTime
        int64_t run = 0;    ///< Watch: the ranked run
        std::string name;   ///< Watch: who played it, and its score, for the playback's caption
        int score = 0;
    };
    /// The host's side: asks the board for `query` and later queues the answer (Answer::ToText).
    static void SetAsker(std::function<void(const Query&)> asker);
    /// Asks, if anyone can; otherwise nothing happens (a replay's answers are in its recording).
    static void Ask(const Query& query);

    enum class State {
        Ready,        ///< entries (possibly none) and the player's own place
        NoBoard,      ///< no board is set (--board, or "boardUrl" in the settings)
        Unreachable,  ///< no answer came
        Refused,      ///< the board answered with an error (`reason`)
        Open,         ///< the board screen is to be opened on `board` (back from watching a run)
    };
    struct Entry {
        int64_t rank = 0;
        std::string name;  ///< the display name; empty when the player set none
        int score = 0;
        int64_t run = 0;
        bool mine = false;
    };
    struct Answer {
        State state = State::Ready;
        std::string board;  ///< kDaily or kAllTime; empty for a watch
        int64_t watch = 0;  ///< the run a watch answer is about (it only comes when it failed)
        std::string day;    ///< the daily board's day, "YYYY-MM-DD"
        std::vector<Entry> entries;
        std::optional<Entry> you;  ///< the player's own best place, when ranked
        std::string reason;

        std::string ToText() const;
        /// An answer from a message's text; nullopt when it is not one (garbled, or too deep).
        static std::optional<Answer> FromText(const std::string& text);
    };
    /// The answers in this frame's input.
    static std::vector<Answer> AnswersThisFrame();
};

}  // namespace upshot
