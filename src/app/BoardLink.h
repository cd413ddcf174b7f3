#pragma once
// One request to a board of runs, made on the submitter's own thread (it may wait for the
// network): on the desktop through cpp-httplib, in the page through the browser (web/).
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace upshot {

struct BoardAnswer {
    int status = 0;     ///< the HTTP status; 0 when no answer came
    std::string body;
    std::string error;  ///< why no answer came
};

using BoardHeaders = std::vector<std::pair<std::string, std::string>>;

/// `method` ("GET", "POST" or "PUT") `body` to `path` on the board at `url` ("http://host:port").
BoardAnswer SendToBoard(const std::string& url, const char* method, const std::string& path, const BoardHeaders& headers,
                        const std::string& body, const char* contentType);

/// Reads `path` from the board at `url` (a GET) without waiting: `done` is given the answer
/// later, from a thread of its own on the desktop, from the browser's event loop in the page.
void ReadFromBoard(const std::string& url, const std::string& path, std::function<void(BoardAnswer)> done);
/// Waits for the reads under way to finish (main() calls it before it returns).
void StopBoardReads();

}  // namespace upshot
