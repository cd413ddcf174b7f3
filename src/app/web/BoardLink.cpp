#include "app/BoardLink.h"

namespace upshot {

// The page does not send runs to a board yet: the submissions stay queued in its storage.
BoardAnswer SendToBoard(const std::string& url, const char*, const std::string&, const BoardHeaders&, const std::string&,
                        const char*) {
    BoardAnswer answer;
    answer.error = "the page does not send runs to " + url + " yet";
    return answer;
}

// Nor does it read the board yet: the board screen says so.
void ReadFromBoard(const std::string& url, const std::string&, std::function<void(BoardAnswer)> done) {
    BoardAnswer answer;
    answer.error = "the page does not read the board " + url + " yet";
    done(std::move(answer));
}

void StopBoardReads() {}

}  // namespace upshot
