#include "app/BoardLink.h"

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
    const httplib::Result result = std::string(method) == "PUT" ? client.Put(path.c_str(), sent, body, contentType)
                                                                : client.Post(path.c_str(), sent, body, contentType);
    if (!result) {
        answer.error = "no answer from " + url + " (" + httplib::to_string(result.error()) + ")";
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    return answer;
}

}  // namespace upshot
