#pragma once
// Requests to a board of runs, never waited for: the answer comes later, on the desktop from a
// thread of the request's own (cpp-httplib), in the page from the browser's event loop on the
// game's thread (the browser's fetch, web/). Whoever asks hands the answer on to the game's
// thread where it needs to.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace upshot {

struct BoardAnswer {
    int status = 0;  ///< the HTTP status; 0 when no answer came
    std::string body;
    std::string error;  ///< why no answer came
};

using BoardHeaders = std::vector<std::pair<std::string, std::string>>;

struct BoardRequest {
    std::string method = "GET";  ///< "GET", "POST" or "PUT"
    std::string path;            ///< "/api/..."
    BoardHeaders headers;
    std::string body;
    std::string contentType;
};

/// Sends `request` to the board at `url` ("http://host:port") and gives `done` the answer.
void AskBoard(const std::string& url, BoardRequest request, std::function<void(BoardAnswer)> done);
/// Reads `path` from the board at `url` (a GET), as AskBoard does.
inline void ReadFromBoard(const std::string& url, const std::string& path,
                          std::function<void(BoardAnswer)> done) {
    AskBoard(url, BoardRequest{"GET", path, {}, "", ""}, std::move(done));
}
/// Waits for the requests under way to finish (main() calls it before it returns; a page never
/// ends).
void StopBoardRequests();
/// The board the game sends to when none is set: the page's own origin; none on the desktop.
std::string DefaultBoardUrl();
/// Calls `then` once the browser says it is online again (a page); the desktop never calls it
/// (it tries again on its clock alone).
void WhenBackOnline(std::function<void()> then);

}  // namespace upshot
