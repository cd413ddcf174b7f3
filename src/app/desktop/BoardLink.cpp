#include "app/BoardLink.h"

#include <list>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace upshot {

BoardAnswer SendToBoard(const std::string& url, const char* method, const std::string& path, const BoardHeaders& headers,
                        const std::string& body, const char* contentType) {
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
    for (const auto& [name, value] : headers) sent.emplace(name, value);
    const std::string verb = method;
    const httplib::Result result = verb == "GET"   ? client.Get(path.c_str(), sent)
                                   : verb == "PUT" ? client.Put(path.c_str(), sent, body, contentType)
                                                   : client.Post(path.c_str(), sent, body, contentType);
    if (!result) {
        answer.error = "no answer from " + url + " (" + httplib::to_string(result.error()) + ")";
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    return answer;
}

namespace {

// A read is a thread of its own: reads come from a player's presses, a few a minute.
struct Reads {
    std::mutex mutex;
    std::list<std::thread> threads;
};
Reads& TheReads() {
    static Reads reads;
    return reads;
}

}  // namespace

void ReadFromBoard(const std::string& url, const std::string& path, std::function<void(BoardAnswer)> done) {
    std::lock_guard lock(TheReads().mutex);
    TheReads().threads.emplace_back([url, path, done = std::move(done)] { done(SendToBoard(url, "GET", path, {}, "", "")); });
}

void StopBoardReads() {
    std::list<std::thread> threads;
    {
        std::lock_guard lock(TheReads().mutex);
        threads.swap(TheReads().threads);
    }
    for (std::thread& t : threads) t.join();
}

}  // namespace upshot
