/*
 * Carries requests to the board over HTTP without holding up the caller. AskBoard starts a thread
 * that runs Send and hands the answer to `done` on that same thread, so `done` must guard what it
 * shares with other threads. One mutex guards the list of requests, which StopBoardRequests
 * empties, waiting for each thread to end.
 */
#include "app/BoardLink.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace upshot {
namespace {

BoardAnswer Send(const std::string& url, const BoardRequest& request) {
    BoardAnswer answer;
    httplib::Client client(url);
    if (!client.is_valid()) {
        answer.error = "the board's address " + url + " is not one the game can reach";
        return answer;
    }
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(15, 0);
    client.set_write_timeout(15, 0);
    httplib::Headers sent;
    for (const auto& [name, value] : request.headers) sent.emplace(name, value);
    const char* path = request.path.c_str();
    const char* type = request.contentType.c_str();
    const httplib::Result result =
        request.method == "PUT"    ? client.Put(path, sent, request.body, type)
        : request.method == "POST" ? client.Post(path, sent, request.body, type)
                                   : client.Get(path, sent);
    // Only a failed exchange ends here: a 404 is an answer, passed on with its status and body.
    if (!result) {
        answer.error = "no answer from " + url + " (" + httplib::to_string(result.error()) + ")";
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    return answer;
}

// A request is a thread of its own: a few a minute at most (a best run, its verdict, the board
// screen's reads). Finished ones are joined when the next one starts.
struct Request {
    std::thread thread;
    std::atomic<bool> finished{false};
};
struct Requests {
    std::mutex mutex;
    std::list<std::unique_ptr<Request>> running;
};
Requests& TheRequests() {
    static Requests requests;
    return requests;
}

}  // namespace

void AskBoard(const std::string& url, BoardRequest request, std::function<void(BoardAnswer)> done) {
    std::lock_guard lock(TheRequests().mutex);
    auto& running = TheRequests().running;
    for (auto it = running.begin(); it != running.end();) {
        if (!(*it)->finished) {
            ++it;
            continue;
        }
        (*it)->thread.join();
        it = running.erase(it);
    }
    auto& r = *running.emplace_back(std::make_unique<Request>());
    // `r` stays put on the heap while the list changes. The lock is still held, so no other call
    // can join `r` before its thread is assigned.
    r.thread = std::thread([url, request = std::move(request), done = std::move(done), &r] {
        done(Send(url, request));
        // Set after `done` returns, so joining a finished request hardly waits.
        r.finished = true;
    });
}

void StopBoardRequests() {
    std::list<std::unique_ptr<Request>> running;
    {
        std::lock_guard lock(TheRequests().mutex);
        // Joined outside the lock, so a `done` still running can call AskBoard without a deadlock.
        running.swap(TheRequests().running);
    }
    for (auto& r : running) r->thread.join();
}

std::string DefaultBoardUrl() { return {}; }

void WhenBackOnline(std::function<void()>) {}

}  // namespace upshot
