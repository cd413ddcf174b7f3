// What the board accepts from outside before it stores anything: display names, submissions
// (identity, size, a readable recording of this game), and how often one address may ask.
#include <gtest/gtest.h>

#include <map>

#include "board/Digest.h"
#include "board/RateLimiter.h"
#include "board/Submission.h"
#include "core/DisplayName.h"

namespace upshot {
namespace {

TEST(DisplayNameTest, ShortPlainNamesAreTakenAndControlsMarkupAndOverlongOnesRefused) {
    const struct {
        std::string name;
        bool ok;
    } cases[] = {
        {"Ada", true},
        {"小明 2", true},
        {std::string(16, 'x'), true},
        {"一二三四五六七八九十一二三四五六", true},  // 16 characters, 48 bytes
        {"", false},
        {std::string(17, 'x'), false},
        {"一二三四五六七八九十一二三四五六七", false},
        {"a\nb", false},
        {"a\tb", false},
        {"a\x7f", false},
        {"a\xc2\x85", false},         // NEXT LINE, a C1 control
        {"evil\xe2\x80\xae", false},  // RIGHT-TO-LEFT OVERRIDE
        {"a\xe2\x80\x8b", false},     // ZERO WIDTH SPACE
        {"<b>big</b>", false},
        {"<color=red>x", false},
        {"a&amp;", false},
        {"\xff\xfe", false},  // not UTF-8
        {"\xc0\xaf", false},  // an overlong '/'
        {" Ada", false},
        {"Ada ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayName::Problem(c.name).empty(), c.ok) << c.name;
}

TEST(DigestTest, Sha256MatchesTheStandardsVector) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

class SubmissionTest : public ::testing::Test {
protected:
    SubmissionTest() {
        rules_.version = "0.1";
        rules_.content = "00000000000000ab";
        rules_.maxBytes = 4096;
        rules_.maxFrames = 1000;
        headers_ = {{"X-Upshot-Player", std::string(32, 'a')},
                    {"X-Upshot-Token", std::string(64, 'b')}};
    }
    std::string Recording(const std::string& version = "0.1", long frames = 10) const {
        return R"({"upshot":"replay","format":1,"version":")" + version +
               R"(","content":"00000000000000ab","seed":1,"screen":[1080,1920]})"
               "\n"
               R"({"frame":0,"dt":0.0069444445})"
               "\n"
               R"({"end":)" +
               std::to_string(frames) +
               R"(,"hash":"0123456789abcdef"})"
               "\n";
    }
    std::optional<Submission> Parse(const std::string& body, std::string& error) const {
        const HeaderLookup lookup = [this](const char* name) -> std::optional<std::string> {
            auto it = headers_.find(name);
            return it == headers_.end() ? std::nullopt : std::optional(it->second);
        };
        return ParseSubmission(lookup, body, rules_, error);
    }
    SubmissionRules rules_;
    std::map<std::string, std::string> headers_;
};

TEST_F(SubmissionTest, AWholeRecordingOfThisGameFromAWellFormedPlayerIsTaken) {
    std::string error;
    const auto s = Parse(Recording(), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->player, std::string(32, 'a'));
    EXPECT_EQ(s->recording.frames, 10);
}

TEST_F(SubmissionTest, EachFaultIsRefusedWithOneLineSayingWhat) {
    const struct {
        const char* name;
        std::string header, value;  // a header to change first (empty: none)
        std::string body;
        const char* says;
    } cases[] = {
        {"no player", "X-Upshot-Player", "", Recording(), "no player id"},
        {"upper-case id", "X-Upshot-Player", std::string(32, 'A'), Recording(), "no player id"},
        {"short token", "X-Upshot-Token", "abc", Recording(), "no token"},
        {"too large", "", "", Recording() + std::string(5000, ' '), "more than the 4096"},
        {"garbled", "", "", "{\"upshot\":\"replay\",\"format\":1,\x01\x02",
         "is not an Upshot replay"},
        {"not a replay", "", "", "GIF89a", "is not an Upshot replay"},
        {"cut short", "", "", Recording().substr(0, Recording().rfind("{\"end")), "is cut short"},
        {"empty", "", "", "", "is empty"},
        {"other version", "", "", Recording("9.9"), "recorded by Upshot 9.9"},
        {"too long", "", "", Recording("0.1", 5000), "more than the 1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto saved = headers_;
        if (!c.header.empty()) headers_[c.header] = c.value;
        if (!c.header.empty() && c.value.empty()) headers_.erase(c.header);
        std::string error;
        EXPECT_FALSE(Parse(c.body, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        headers_ = saved;
    }
}

TEST(RateLimiterTest, AKeyIsHeldToItsCountInAMinuteAndFreeAgainAfter) {
    RateLimiter limiter(2);
    EXPECT_EQ(limiter.Take("a", 100), 0);
    EXPECT_EQ(limiter.Take("a", 110), 0);
    EXPECT_EQ(limiter.Take("a", 130), 30);  // the minute from 100 ends at 160
    EXPECT_EQ(limiter.Take("b", 130), 0);   // another key has its own count
    EXPECT_EQ(limiter.Take("a", 160), 0);
}

}  // namespace
}  // namespace upshot
