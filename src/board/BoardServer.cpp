/*
 * Turns HTTP requests into calls on the BoardStore and the results into JSON. The constructor
 * registers the handlers, Serve binds the port and then blocks, and Stop ends it. A request first
 * passes the per-address rate check, then reaches its route, which leaves early through Refuse at
 * the first failed check. A submitted run is only checked and queued here; its verdict is read
 * later by asking for the run's number. Submissions and name changes draw on the same per-player
 * limiter.
 */
#include "board/BoardServer.h"

#include <cstdio>
#include <ctime>

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "board/Digest.h"
#include "core/DisplayName.h"
#include "platform/base/JsonText.h"

namespace upshot {
namespace {

using Json = nlohmann::json;

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

void Answer(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Returns nothing, so a handler can write "return Refuse(...)" to answer and leave in one step.
void Refuse(httplib::Response& res, int status, const std::string& error) {
    Answer(res, status, {{"ok", false}, {"error", error}});
}

bool IsDay(const std::string& day) {
    // The length is tested first, so the fixed positions below exist. Only the shape is checked,
    // not the calendar: "2024-02-31" passes.
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (day[i] < '0' || day[i] > '9') return false;
    return true;
}

/// The request's headers as the submission reader asks for them, one by name.
HeaderLookup HeadersOf(const httplib::Request& req) {
    // The lookup holds a reference to the request, so it must not outlive the handler that made
    // it. A missing header gives nullopt, which keeps it apart from one sent empty.
    return [&req](const char* name) -> std::optional<std::string> {
        if (!req.has_header(name)) return std::nullopt;
        return req.get_header_value(name);
    };
}

// Used for the list and for the player's own place, so both have the same fields. Equal scores
// share a rank: scores 90, 90, 70 read 1, 1, 3.
Json EntryJson(const BoardEntry& e) {
    return {{"rank", e.rank},
            {"player", e.player},
            {"name", e.name},
            {"score", e.score},
            {"run", e.run}};
}

Json RunJson(const StoredRun& r) {
    Json j = {{"ok", true}, {"run", r.id}, {"state", r.state}};
    // Board and score mean something only once a verdict is in, so a waiting run answers with its
    // number and state alone.
    if (r.state == "ranked") {
        j["board"] = r.board;
        j["score"] = r.score;
        j["played"] = r.played;
        j["botMatched"] = r.botMatched;
        if (!r.day.empty()) j["day"] = r.day;
    }
    if (r.state == "refused") j["reason"] = r.reason;
    return j;
}

}  // namespace

std::string UtcDay(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    // The _r form fills the caller's struct; plain gmtime shares one static buffer, which handlers
    // on several threads would overwrite. For example, 86400 gives "1970-01-02".
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// The store is kept by reference and must outlive the server. The two submission limiters have the
// same allowance but count separately, one by address and one by player id.
BoardServer::BoardServer(BoardStore& store, BoardServerOptions options)
    : store_(store),
      options_(std::move(options)),
      http_(std::make_unique<httplib::Server>()),
      submissionsByAddress_(options_.submissionsPerMinute),
      submissionsByPlayer_(options_.submissionsPerMinute),
      requestsByAddress_(options_.requestsPerMinute) {
    // The handlers capture this and read the options, store and limiters when a request arrives,
    // so the object must stay in place while it serves.
    Route();
}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// full type to delete it.
BoardServer::~BoardServer() = default;

// Makes the blocking listen call in Serve return, so it has to come from another thread or a
// handler.
void BoardServer::Stop() { http_->stop(); }

bool BoardServer::Serve() {
    // Port 0 lets the system pick a free port, and the call returns the number it got, negative on
    // failure. A fixed port is bound by the condition that follows.
    const int port = options_.port == 0 ? http_->bind_to_any_port(options_.host) : options_.port;
    if (options_.port != 0 && !http_->bind_to_port(options_.host, options_.port)) {
        std::fprintf(
            stderr,
            "upshot-board: cannot listen on %s:%d (in use, or not this machine's address)\n",
            options_.host.c_str(), options_.port);
        return false;
    }
    if (port <= 0) {
        std::fprintf(stderr, "upshot-board: cannot listen on %s\n", options_.host.c_str());
        return false;
    }
    // Set only after a successful bind; until then port() reads 0.
    port_ = port;
    std::printf("upshot-board: listening on http://%s:%d/\n", options_.host.c_str(), port);
    // The next call blocks until Stop, and stdout into a pipe or file is buffered, so without the
    // flush the line could stay unseen.
    std::fflush(stdout);
    return http_->listen_after_bind();
}

void BoardServer::Route() {
    httplib::Server& s = *http_;
    // A recording a little over the bound is still read, so that the refusal can say how large it
    // was.
    s.set_payload_max_length(options_.rules.maxBytes + 4096);
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    // The page may live on another origin; the board answers it (no cookies: a token travels
    // only in its header).
    s.set_default_headers(
        {{"Access-Control-Allow-Origin", "*"},
         {"Access-Control-Allow-Headers", "Content-Type, X-Upshot-Player, X-Upshot-Token"},
         {"Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS"}});
    // A browser on another origin asks with OPTIONS before it sends the custom headers; the
    // default headers set above carry the permission, so an empty 204 is enough.
    s.Options(".*", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Take gives 0 when the request may pass, otherwise the seconds to wait, which go into
        // both the header and the message.
        if (const int64_t wait = requestsByAddress_.Take(req.remote_addr, Now())) {
            res.set_header("Retry-After", std::to_string(wait));
            Refuse(res, 429,
                   fmt::format("too many requests from this address; try again in {} s", wait));
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        // The library also calls this for error statuses the routes set themselves; a body already
        // there is Refuse's own message and must be kept.
        if (!res.body.empty()) return;
        // The HTTP library reads a form's body with a small bound of its own.
        if (res.status == 413 &&
            req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
            Refuse(res, 413, "a recording is sent as application/x-ndjson, not as a form");
        else if (res.status == 413)
            Refuse(res, 413,
                   fmt::format("the request is larger than the {} bytes a run may have here",
                               options_.rules.maxBytes));
        else if (res.status == 404)
            Refuse(res, 404, "no such page on this board");
        else
            Refuse(res, res.status, "the request could not be served");
    });
    s.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
            // An exception_ptr can only be read by throwing it again. The details go to stderr and
            // the client gets a general message; something thrown that is not a std::exception
            // keeps "unknown error".
            std::string what = "unknown error";
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {}
            std::fprintf(stderr, "upshot-board: a request failed: %s\n", what.c_str());
            Refuse(res, 500, "the board could not store or read that just now; try again later");
        });

    s.Post("/api/runs", [this](const httplib::Request& req, httplib::Response& res) {
        const HeaderLookup headers = HeadersOf(req);
        std::string error;
        const auto identity = submission::ReadIdentity(headers, error);
        if (!identity) return Refuse(res, 400, error);
        const int64_t now = Now();
        // The address is asked first, so a refusal there leaves the player's limiter untouched.
        for (auto [limiter, key, who] :
             {std::tuple{&submissionsByAddress_, req.remote_addr, "this address"},
              std::tuple{&submissionsByPlayer_, identity->first, "this player"}})
            if (const int64_t wait = limiter->Take(key, now)) {
                res.set_header("Retry-After", std::to_string(wait));
                return Refuse(res, 429,
                              fmt::format("too many runs from {}; try again in {} s", who, wait));
            }
        std::optional<Submission> run = ParseSubmission(headers, req.body, options_.rules, error);
        // Bodies up to 4096 bytes over the bound get this far and are answered 413 with the
        // reader's own message; larger ones are stopped by the library and worded in the error
        // handler.
        if (!run) return Refuse(res, req.body.size() > options_.rules.maxBytes ? 413 : 422, error);
        // This registers an unknown player, so it comes after parsing: a malformed run creates no
        // player. The store is given the token's digest, not the token.
        if (store_.CheckPlayer(run->player, Sha256Hex(run->token), now) ==
            BoardStore::PlayerCheck::WrongToken)
            return Refuse(res, 403, "that player id is someone else's (the token does not match)");
        // With the default of 8, a player with eight runs waiting is refused the ninth.
        if (store_.QueuedRunsOf(run->player) >= options_.queuedPerPlayer)
            return Refuse(
                res, 429,
                fmt::format(
                    "this player already has {} runs waiting to be verified; try again later",
                    options_.queuedPerPlayer));
        const BoardStore::Added added =
            store_.AddRun(run->player, Sha256Hex(req.body), req.body, now);
        // The body's digest identifies a recording sent before. A repeat gets 200 with the earlier
        // run's number and present state, which may already be a verdict; a new run gets 202.
        Answer(res, added.existing ? 200 : 202,
               {{"ok", true},
                {"run", added.id},
                {"state", added.existing ? store_.Run(added.id)->state : "queued"}});
    });

    // At most 18 digits keeps the number below the 64-bit limit of about 9.2e18, so stoll cannot
    // overflow; a longer one matches no route and gets 404.
    s.Get(R"(/api/runs/(\d{1,18}))", [this](const httplib::Request& req, httplib::Response& res) {
        const auto run = store_.Run(std::stoll(req.matches[1]));
        if (!run) return Refuse(res, 404, "no such run");
        Answer(res, 200, RunJson(*run));
    });

    s.Get(R"(/api/runs/(\d{1,18})/recording)",
          [this](const httplib::Request& req, httplib::Response& res) {
              // An unknown run and one that is not ranked get the same answer.
              const auto recording = store_.RankedRecording(std::stoll(req.matches[1]));
              if (!recording) return Refuse(res, 404, "no ranked run with that number");
              res.set_content(*recording, "application/x-ndjson");
          });

    s.Get(R"(/api/boards/(endless|daily|bot))",
          [this](const httplib::Request& req, httplib::Response& res) {
              // The pattern admits just the names BoardFromName knows, so the optional holds a
              // value. A new board has to be added to both.
              const BoardKind board = *BoardFromName(req.matches[1]);
              std::string day;
              if (board == BoardKind::Daily) {
                  // The day stays empty for the other boards, even if the request gives one.
                  day = req.has_param("day") ? req.get_param_value("day") : UtcDay(Now());
                  if (!IsDay(day)) return Refuse(res, 400, "the day must be a date, YYYY-MM-DD");
              }
              int limit = 20;
              if (req.has_param("limit")) {
                  const std::string text = req.get_param_value("limit");
                  // Three digits at most keeps stoi within range; "0" and "101" pass here and are
                  // refused by the range check below.
                  if (text.empty() || text.size() > 3 ||
                      text.find_first_not_of("0123456789") != std::string::npos)
                      return Refuse(res, 400, "the limit must be a number from 1 to 100");
                  limit = std::stoi(text);
                  if (limit < 1 || limit > 100)
                      return Refuse(res, 400, "the limit must be a number from 1 to 100");
              }
              Json entries = Json::array();
              for (const BoardEntry& e : store_.Top(board, day, limit))
                  entries.push_back(EntryJson(e));
              Json body = {{"ok", true}, {"board", BoardName(board)}, {"entries", entries}};
              if (!day.empty()) body["day"] = day;
              if (req.has_param("player")) {
                  const std::string player = req.get_param_value("player");
                  if (!submission::IsPlayerId(player))
                      return Refuse(res, 400, "a player id is 32 lowercase hex digits");
                  const auto mine = store_.RankOf(board, day, player);
                  // A null "you" means the player has no place on this board; the key is absent
                  // when no player was asked about.
                  body["you"] = mine ? EntryJson(*mine) : Json(nullptr);
              }
              Answer(res, 200, body);
          });

    s.Put(R"(/api/players/([0-9a-f]{32})/name)", [this](const httplib::Request& req,
                                                        httplib::Response& res) {
        const HeaderLookup headers = HeadersOf(req);
        std::string error;
        const auto identity = submission::ReadIdentity(headers, error);
        if (!identity) return Refuse(res, 400, error);
        // The token and the new name go with the id in the headers, so the address must name the
        // same player.
        if (identity->first != req.matches[1])
            return Refuse(res, 403, "the player id and the address do not match");
        if (const int64_t wait = submissionsByPlayer_.Take(identity->first, Now()))
            return Refuse(
                res, 429,
                fmt::format("too many changes from this player; try again in {} s", wait));
        // A body over 1024 bytes is not parsed at all and gets the same refusal as one of the
        // wrong shape.
        const std::optional<Json> body =
            req.body.size() <= 1024 ? ParseJson(req.body, 4, error) : std::nullopt;
        if (!body || !body->is_object() || !body->contains("name") || !(*body)["name"].is_string())
            return Refuse(res, 400, "the body must be {\"name\":\"...\"}");
        const std::string name = (*body)["name"].get<std::string>();
        if (std::string problem = DisplayName::Problem(name); !problem.empty())
            return Refuse(res, 422, problem);
        // An id not seen before is registered here, so a player can choose a name before sending a
        // first run.
        if (store_.CheckPlayer(identity->first, Sha256Hex(identity->second), Now()) ==
            BoardStore::PlayerCheck::WrongToken)
            return Refuse(res, 403, "that player id is someone else's (the token does not match)");
        store_.SetName(identity->first, name);
        Answer(res, 200, {{"ok", true}, {"name", name}});
    });

    s.Get("/api/status", [this](const httplib::Request&, httplib::Response& res) {
        Json runs = Json::object();
        for (const auto& [state, count] : store_.StateCounts()) runs[state] = count;
        // The web page takes its own origin for a board only if this answers 200 with a "version"
        // key, so that key must stay.
        Answer(res, 200,
               {{"ok", true},
                {"version", options_.rules.version},
                {"content", options_.rules.content},
                {"runs", runs},
                {"day", UtcDay(Now())}});
    });

    // Serving the page from here gives it the board's own origin, where it looks for a board by
    // default.
    if (!options_.pageDir.empty()) s.set_mount_point("/", options_.pageDir);
}

}  // namespace upshot
