// Any bytes as a submission to the board: the first line as the player id header, the second as
// the token header, the rest as the recording. A refusal always says why in one line; a run
// that is taken has a well-formed identity, keeps the board's bounds, and reads back the same
// after it is written out again. The third line is also tried as a display name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "board/Submission.h"
#include "core/DisplayName.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace upshot;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t first = input.find('\n');
    const size_t second =
        first == std::string::npos ? std::string::npos : input.find('\n', first + 1);
    const std::string player = input.substr(0, first);
    const std::string token =
        first == std::string::npos ? "" : input.substr(first + 1, second - first - 1);
    const std::string body = second == std::string::npos ? "" : input.substr(second + 1);
    const HeaderLookup headers = [&](const char* name) -> std::optional<std::string> {
        if (std::string(name) == submission::kPlayerHeader) return player;
        if (std::string(name) == submission::kTokenHeader) return token;
        return std::nullopt;
    };
    SubmissionRules rules;
    rules.version = "0.1";
    rules.content = "9f0a54b7e2fc8b6e";
    rules.maxBytes = 3000;
    rules.maxFrames = 100000;
    std::string error;
    const std::optional<Submission> s = ParseSubmission(headers, body, rules, error);
    if (!s) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
    } else {
        if (!submission::IsPlayerId(s->player) || !submission::IsToken(s->token)) std::abort();
        if (body.size() > rules.maxBytes || s->recording.frames > rules.maxFrames) std::abort();
        std::istringstream again(s->recording.ToJsonLines());
        const auto back = RunRecording::Parse(again, "again", error);
        if (!back || back->ToJsonLines() != s->recording.ToJsonLines()) std::abort();
    }
    const size_t third = body.find('\n');
    const std::string problem = DisplayName::Problem(body.substr(0, third));
    if (problem.find('\n') != std::string::npos) std::abort();
    return 0;
}
