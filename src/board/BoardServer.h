#pragma once
// The board's HTTP interface (JSON answers, {"ok":false,"error":"<one line>"} on a refusal):
//   POST /api/runs                      a recording as the body, the player's id and token in the
//                                       X-Upshot-Player and X-Upshot-Token headers → 202 and the
//                                       run's number
//   GET  /api/runs/N                    the run's state: queued, verifying, ranked (board, score)
//   or refused (reason) GET  /api/runs/N/recording          a ranked run's recording, to watch it
//   GET  /api/boards/endless|daily|bot  the best entries (?limit=, daily: ?day=YYYY-MM-DD, default
//                                       today in UTC), and the player's own place with ?player=ID
//   PUT  /api/players/ID/name           {"name":"..."} with the player's token
//   GET  /api/status                    the game version and content the board verifies, runs by
//   state
// Requests are bounded in size, and in rate per address and per player.
#include <atomic>
#include <memory>
#include <string>

#include "board/BoardStore.h"
#include "board/RateLimiter.h"
#include "board/Submission.h"

namespace httplib {
class Server;
}

namespace upshot {

struct BoardServerOptions {
    std::string host = "127.0.0.1";
    int port = 8787;
    SubmissionRules rules;
    int submissionsPerMinute = 12;  ///< per address and per player
    int requestsPerMinute = 600;    ///< any request, per address
    int queuedPerPlayer = 8;        ///< runs of one player waiting for a verifier at once
    std::string pageDir;            ///< the web page, served at / when given
};

class BoardServer {
public:
    BoardServer(BoardStore& store, BoardServerOptions options);
    ~BoardServer();
    /// Binds and serves until Stop; false (after one line on stderr) when the port cannot be bound.
    bool Serve();
    void Stop();
    int port() const { return port_; }

private:
    void Route();

    BoardStore& store_;
    BoardServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
    RateLimiter submissionsByAddress_, submissionsByPlayer_, requestsByAddress_;
    std::atomic<int> port_{0};
};

/// Today's date in UTC, YYYY-MM-DD.
std::string UtcDay(int64_t unixSeconds);

}  // namespace upshot
