#include "app/BoardLink.h"

#include <emscripten.h>

#include <map>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"

namespace {

// The browser's fetch, without cookies or other credentials (the player's token travels in its
// header, and the board may be another origin). Its answer's bytes come back in two steps: the
// game is told their length, then copies them into memory of its own.
// The page's JavaScript below is left as written: the C++ formatter would mangle it.
// clang-format off
EM_JS(void, StartBoardFetch, (int id, const char* url, const char* method, const char* headers, const char* body,
                              int bodyLength, const char* contentType), {
    var init = { method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)), credentials: "omit",
                 cache: "no-store", redirect: "error" };
    if (init.method !== "GET") {
        init.body = HEAPU8.slice(body, body + bodyLength);
        init.headers["Content-Type"] = UTF8ToString(contentType);
    }
    var answered = Module.boardAnswers || (Module.boardAnswers = {});
    var done = function(status, bytes, error) {
        answered[id] = bytes;
        Module.ccall("upshot_board_answered", null, ["number", "number", "number", "string"],
                     [id, status, bytes.length, error]);
    };
    fetch(UTF8ToString(url), init)
        .then(function(response) {
            return response.arrayBuffer().then(function(buffer) { done(response.status, new Uint8Array(buffer), ""); });
        })
        .catch(function(e) { done(0, new Uint8Array(0), String((e && e.message) || e)); });
});

EM_JS(void, TakeBoardAnswer, (int id, char* into, int length), {
    HEAPU8.set(Module.boardAnswers[id].subarray(0, length), into);
    delete Module.boardAnswers[id];
});

// The page's own address ("https://host:port"), or "" when it is not served over HTTP(S).
EM_JS(int, PageOrigin, (char* out, int size), {
    var web = typeof location !== "undefined" && (location.protocol === "http:" || location.protocol === "https:");
    var origin = web ? location.origin : "";
    stringToUTF8(origin, out, size);
    return lengthBytesUTF8(origin);
});

EM_JS(void, ListenForOnline, (), {
    if (Module.boardListensForOnline) return;
    Module.boardListensForOnline = true;
    window.addEventListener("online", function() { Module.ccall("upshot_board_online", null, [], []); });
});
// clang-format on

std::function<void()>& BackOnline() {
    static std::function<void()> then;
    return then;
}

std::map<int, std::function<void(upshot::BoardAnswer)>>& Waiting() {
    static std::map<int, std::function<void(upshot::BoardAnswer)>> waiting;
    return waiting;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void upshot_board_answered(int id, int status, int length, const char* error) {
    const auto it = Waiting().find(id);
    std::string body(static_cast<size_t>(length), '\0');
    TakeBoardAnswer(id, body.data(), length);
    if (it == Waiting().end()) return;
    auto done = std::move(it->second);
    Waiting().erase(it);
    upshot::BoardAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    if (status == 0) answer.error = std::string("no answer (") + error + ")";
    done(std::move(answer));
}

EMSCRIPTEN_KEEPALIVE void upshot_board_online() {
    if (auto then = std::move(BackOnline())) then();
}

}  // extern "C"

namespace upshot {

void AskBoard(const std::string& url, BoardRequest request, std::function<void(BoardAnswer)> done) {
    static int nextId = 1;
    const int id = nextId++;
    Waiting()[id] = std::move(done);
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : request.headers) headers[name] = value;
    const std::string whole = url + request.path;
    StartBoardFetch(id, whole.c_str(), request.method.c_str(), headers.dump().c_str(),
                    request.body.data(), static_cast<int>(request.body.size()),
                    request.contentType.c_str());
}

void StopBoardRequests() {}

void WhenBackOnline(std::function<void()> then) {
    BackOnline() = std::move(then);
    ListenForOnline();
}

// The page's own origin is the board only where a board serves the page (upshot-board serve
// --page): it is asked once, and until it has answered as a board, or where it does not (a plain
// web server), there is none.
std::string DefaultBoardUrl() {
    enum class Found { NotAsked, Asking, Board, NoBoard };
    static Found found = Found::NotAsked;
    static std::string origin;
    if (found == Found::NotAsked) {
        char text[512];
        if (PageOrigin(text, sizeof text) < static_cast<int>(sizeof text)) origin = text;
        found = origin.empty() ? Found::NoBoard : Found::Asking;
        if (found == Found::Asking)
            AskBoard(origin, BoardRequest{"GET", "/api/status", {}, "", ""}, [](BoardAnswer a) {
                const nlohmann::json j = nlohmann::json::parse(a.body, nullptr, false);
                found = a.status == 200 && j.is_object() && j.contains("version") ? Found::Board
                                                                                  : Found::NoBoard;
                if (found == Found::NoBoard)
                    Log::Info("No board of runs answers at " + origin +
                              ", the page's own address: runs are sent only to a board set in the "
                              "settings");
            });
    }
    return found == Found::Board ? origin : std::string();
}

}  // namespace upshot
