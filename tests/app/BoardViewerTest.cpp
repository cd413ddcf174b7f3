// What the board screen makes of the board's answers: its own lines marked, a page of at most ten,
// each failure a state of its own with its reason, and nothing garbled taken for an answer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/BoardViewer.h"

namespace upshot {
namespace {

using Json = nlohmann::json;

TEST(BoardViewerTest, ABoardsPageMarksThePlayersOwnLinesAndKeepsTenAtMost) {
    Json entries = Json::array();
    // Twelve runs are two more than a page holds. Rank 3 carries the player's id and rank 5 an
    // empty name, which land at indices 2 and 4.
    for (int i = 1; i <= 12; ++i)
        entries.push_back({{"rank", i},
                           {"player", i == 3 ? "me" : "other"},
                           {"name", i == 5 ? "" : "P"},
                           {"score", 100 - i},
                           {"run", i}});
    const Json body = {
        {"ok", true},
        {"board", "daily"},
        {"day", "2027-01-04"},
        {"entries", entries},
        {"you", {{"rank", 3}, {"player", "me"}, {"name", "P"}, {"score", 97}, {"run", 3}}}};
    // The answer is given as HTTP status, body and transport error; the last argument is the
    // player's id that decides which lines are marked.
    const Leaderboard::Answer a = BoardViewer::ReadTop("daily", {200, body.dump(), ""}, "me");
    EXPECT_EQ(a.state, Leaderboard::State::Ready);
    ASSERT_EQ(a.entries.size(), 10u);
    EXPECT_TRUE(a.entries[2].mine);
    EXPECT_FALSE(a.entries[3].mine);
    EXPECT_EQ(a.entries[4].name, "");
    ASSERT_TRUE(a.you);
    EXPECT_EQ(a.you->rank, 3);
    EXPECT_EQ(a.day, "2027-01-04");
    // The answer the game is handed reads back the same.
    const auto back = Leaderboard::Answer::FromText(a.ToText());
    ASSERT_TRUE(back);
    // Comparing the two texts covers whatever ToText writes in one check.
    EXPECT_EQ(back->ToText(), a.ToText());
}

TEST(BoardViewerTest, AFailureIsAStateWithItsReasonAndGarbleIsNoAnswer) {
    // Status 0 means no HTTP answer arrived, so the state is Unreachable with the transport's own
    // reason. The cases where a status did arrive give Refused: the reason is the body's "error"
    // if there is one, the status number for the unreadable 500, and a fixed sentence for a 200
    // whose body is unusable. An "entries" that is an object and not an array is unusable even
    // with "ok" true.
    struct Case {
        BoardAnswer answer;
        Leaderboard::State state;
        std::string reason;
    } cases[] = {
        {{0, "", "no answer from http://127.0.0.1:9 (Connection)"},
         Leaderboard::State::Unreachable,
         "no answer from http://127.0.0.1:9 (Connection)"},
        {{429, R"({"ok":false,"error":"too many requests"})", ""},
         Leaderboard::State::Refused,
         "too many requests"},
        {{500, "<html>", ""}, Leaderboard::State::Refused, "status 500"},
        {{200, "not json", ""}, Leaderboard::State::Refused, "the board's answer cannot be read"},
        {{200, R"({"ok":true,"entries":{}})", ""},
         Leaderboard::State::Refused,
         "the board's answer cannot be read"},
    };
    for (const Case& c : cases) {
        const Leaderboard::Answer a = BoardViewer::ReadTop("endless", c.answer, "");
        EXPECT_EQ(a.state, c.state) << c.answer.body;
        EXPECT_EQ(a.reason, c.reason) << c.answer.body;
        EXPECT_TRUE(a.entries.empty());
    }
    // In turn: nothing at all, an array in place of an object, an unknown state, a missing state,
    // and deep nesting.
    for (const char* text :
         {"", "[]", R"({"state":"fine"})", R"({"board":"daily"})", "[[[[[[[[[[[[1]]]]]]]]]]]]"})
        EXPECT_FALSE(Leaderboard::Answer::FromText(text)) << text;
}

}  // namespace
}  // namespace upshot
