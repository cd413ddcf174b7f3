/*
 * Turns a request's headers and body into a Submission, or refuses it with one line in `error`.
 * ParseSubmission has ReadIdentity settle who is sending, then bounds the body, parses it and
 * compares the recording with the board's rules. The first check that fails ends the work, so the
 * cheap ones stand before the parse and a refusal names one cause. The token leaves only inside
 * the result, not in an error text.
 */
#include "board/Submission.h"

#include <algorithm>
#include <sstream>

#include <fmt/format.h>

namespace upshot {
namespace submission {
namespace {
// Uppercase digits fail, so an id has a single spelling: 32 characters from 0-9 and a-f pass
// IsPlayerId, the same text with one `A` does not.
bool IsHex(std::string_view text, size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}
}  // namespace

bool IsPlayerId(std::string_view text) { return IsHex(text, 32); }
bool IsToken(std::string_view text) { return IsHex(text, 64); }

std::optional<std::pair<std::string, std::string>> ReadIdentity(const HeaderLookup& headers,
                                                                std::string& error) {
    const std::optional<std::string> player = headers(kPlayerHeader), token = headers(kTokenHeader);
    if (!player || !IsPlayerId(*player)) {
        error = fmt::format("no player id: the header {} must hold 32 lowercase hex digits",
                            kPlayerHeader);
        return std::nullopt;
    }
    if (!token || !IsToken(*token)) {
        error =
            fmt::format("no token: the header {} must hold 64 lowercase hex digits", kTokenHeader);
        return std::nullopt;
    }
    return std::pair{*player, *token};
}
}  // namespace submission

std::optional<Submission> ParseSubmission(const HeaderLookup& headers, std::string_view body,
                                          const SubmissionRules& rules, std::string& error) {
    auto identity = submission::ReadIdentity(headers, error);
    if (!identity) return std::nullopt;
    // Must come before the body is copied into the stream below. The bound itself is allowed: with
    // maxBytes at 4194304 a body of that size passes and one byte more is refused.
    if (body.size() > rules.maxBytes) {
        error = fmt::format("the recording is {} bytes, more than the {} a run may have here",
                            body.size(), rules.maxBytes);
        return std::nullopt;
    }
    std::istringstream in{std::string(body)};
    std::optional<RunRecording> recording = RunRecording::Parse(in, "the recording", error);
    if (!recording) return std::nullopt;
    // `h` refers into `recording`, so it may be used only until the recording is moved out at the
    // end.
    const RunRecording::Header& h = recording->header;
    if (h.version != rules.version) {
        error = fmt::format(
            "the run was recorded by Upshot {} and this board verifies Upshot {}: refused",
            h.version, rules.version);
        return std::nullopt;
    }
    if (h.content != rules.content) {
        error =
            fmt::format("the run was recorded with other content (content {}, here {}): refused",
                        h.content, rules.content);
        return std::nullopt;
    }
    if (recording->frames > rules.maxFrames) {
        error = fmt::format("the run lasts {} frames, more than the {} a run may last here",
                            recording->frames, rules.maxFrames);
        return std::nullopt;
    }
    return Submission{std::move(identity->first), std::move(identity->second),
                      std::move(*recording)};
}

}  // namespace upshot
