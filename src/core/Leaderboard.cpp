/*
 * Carries board questions out to a host callback and reads the answers back from the frame's input
 * messages. The two halves share no state: an answer is recognised by its channel and its text
 * alone. ToText and FromText are the two ends of that text format, so a field added to one must be
 * added to the other.
 */
#include "core/Leaderboard.h"

#include <nlohmann/json.hpp>

#include "platform/base/JsonText.h"

namespace upshot {
namespace {

using Json = nlohmann::json;

// A function-local static is built on first use, so the asker can be set even during static
// initialisation of another source file.
std::function<void(const Leaderboard::Query&)>& TheAsker() {
    static std::function<void(const Leaderboard::Query&)> asker;
    return asker;
}

// Both directions use this table, so a state missing here would be written as "ready" and its name
// refused on reading.
constexpr std::pair<Leaderboard::State, const char*> kStateNames[] = {
    {Leaderboard::State::Ready, "ready"},
    {Leaderboard::State::NoBoard, "none"},
    {Leaderboard::State::Unreachable, "unreachable"},
    {Leaderboard::State::Refused, "refused"},
    {Leaderboard::State::Open, "open"}};

Json EntryJson(const Leaderboard::Entry& e) {
    return {
        {"rank", e.rank}, {"name", e.name}, {"score", e.score}, {"run", e.run}, {"mine", e.mine}};
}

// The three numbers are required and must be integers, otherwise the whole entry is dropped; a
// missing name just stays empty.
std::optional<Leaderboard::Entry> ReadEntry(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    const auto number = [&](const char* key) {
        return j.contains(key) && j[key].is_number_integer();
    };
    if (!number("rank") || !number("score") || !number("run")) return std::nullopt;
    Leaderboard::Entry e;
    e.rank = j["rank"].get<int64_t>();
    e.score = j["score"].get<int>();
    e.run = j["run"].get<int64_t>();
    if (j.contains("name") && j["name"].is_string()) e.name = j["name"].get<std::string>();
    e.mine = j.value("mine", false);
    return e;
}

}  // namespace

void Leaderboard::SetAsker(std::function<void(const Query&)> asker) {
    TheAsker() = std::move(asker);
}

void Leaderboard::Ask(const Query& query) {
    if (TheAsker()) TheAsker()(query);
}

std::string Leaderboard::Answer::ToText() const {
    Json j = {{"state", "ready"}};
    for (auto [s, name] : kStateNames)
        if (s == state) j["state"] = name;
    // Empty or zero fields are left out, and FromText restores them as defaults. An unreachable
    // answer for watch 7 becomes {"state":"unreachable","watch":7}.
    if (!board.empty()) j["board"] = board;
    if (watch) j["watch"] = watch;
    if (!day.empty()) j["day"] = day;
    if (!reason.empty()) j["reason"] = reason;
    if (state == State::Ready) {
        Json list = Json::array();
        for (const Entry& e : entries) list.push_back(EntryJson(e));
        j["entries"] = list;
        // An unranked player is written as null, which ReadEntry turns back into nullopt because
        // it is not an object.
        j["you"] = you ? EntryJson(*you) : Json(nullptr);
    }
    return j.dump();
}

std::optional<Leaderboard::Answer> Leaderboard::Answer::FromText(const std::string& text) {
    std::string error;
    const std::optional<Json> j = ParseJson(text, 4, error);
    if (!j || !j->is_object() || !j->contains("state") || !(*j)["state"].is_string())
        return std::nullopt;
    Answer a;
    bool known = false;
    for (auto [s, name] : kStateNames)
        if ((*j)["state"] == name) a.state = s, known = true;
    // An unknown state rejects the whole answer, since the default state would pass it off as a
    // ready board.
    if (!known) return std::nullopt;
    const auto text_of = [&](const char* key) {
        return j->contains(key) && (*j)[key].is_string() ? (*j)[key].get<std::string>()
                                                         : std::string();
    };
    a.board = text_of("board");
    a.day = text_of("day");
    a.reason = text_of("reason");
    if (j->contains("watch") && (*j)["watch"].is_number_integer())
        a.watch = (*j)["watch"].get<int64_t>();
    // Unreadable entries are skipped without using up a place, so the list holds the first ten
    // readable ones in the order sent.
    if (j->contains("entries") && (*j)["entries"].is_array())
        for (const Json& e : (*j)["entries"])
            if (auto entry = ReadEntry(e);
                entry && a.entries.size() < static_cast<size_t>(kShownEntries))
                a.entries.push_back(*entry);
    if (j->contains("you")) a.you = ReadEntry((*j)["you"]);
    return a;
}

// Messages on the channel that do not parse are skipped, and the rest keep their input order.
std::vector<Leaderboard::Answer> Leaderboard::AnswersThisFrame() {
    std::vector<Answer> answers;
    for (const Input::Message& m : Input::Messages())
        if (m.channel == kChannel)
            if (auto a = Answer::FromText(m.text)) answers.push_back(std::move(*a));
    return answers;
}

}  // namespace upshot
