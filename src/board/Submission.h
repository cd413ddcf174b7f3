#pragma once
// A run submitted to the board: who sends it (a player id and its secret token, made by the game
// on the first submission) and the recording. Everything here comes from outside, so it is read
// with bounds and checked before anything is stored; the claimed score, if any, is never read.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/RunRecording.h"

namespace upshot {

struct SubmissionRules {
    size_t maxBytes = 4u << 20;  ///< a recording larger than this is refused unread
    long maxFrames = 144L * 60 * 60;
    std::string version;  ///< the game version the board verifies
    std::string content;  ///< the content fingerprint the board verifies
};

struct Submission {
    std::string player;  ///< 32 lowercase hex digits
    std::string token;   ///< 64 lowercase hex digits, secret: only its digest is kept
    RunRecording recording;
};

/// The request's header `name`, or nullopt when it has none.
using HeaderLookup = std::function<std::optional<std::string>(const char* name)>;

namespace submission {
inline constexpr const char* kPlayerHeader = "X-Upshot-Player";
inline constexpr const char* kTokenHeader = "X-Upshot-Token";

bool IsPlayerId(std::string_view text);
bool IsToken(std::string_view text);
/// The player id and token of a request, or nullopt and one line in `error`.
std::optional<std::pair<std::string, std::string>> ReadIdentity(const HeaderLookup& headers,
                                                                std::string& error);
}  // namespace submission

/// A submission from a request's headers and body, or nullopt and one line in `error`: a
/// missing or malformed identity, a body over the size bound, a recording that is not one
/// (garbled, cut short, foreign), one longer than the frame bound, or one from another game
/// version or content.
std::optional<Submission> ParseSubmission(const HeaderLookup& headers, std::string_view body,
                                          const SubmissionRules& rules, std::string& error);

}  // namespace upshot
