/*
 * Guards the JSON library: a flat scan measures nesting before anything is parsed, and the
 * library's exceptions become an error text and nullopt. ReadJsonFile puts a size-limited read in
 * front and then goes the same way.
 */
#include "platform/base/JsonText.h"

#include <cmath>
#include <limits>

#include "platform/base/Storage.h"

namespace upshot {

int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it stay uncounted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Stops at the first bracket past the limit: with a limit of 2, "[[[[" returns 3
            // without looking at the fourth.
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool JsonToFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with infinities and values such as 1e39.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v);
    return true;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, int maxDepth, std::string& error) {
    // Has to come before the parse, so that text nested too deeply never becomes a value.
    if (JsonNestingDepth(text, maxDepth) > maxDepth) {
        error = "nests deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = "is not valid JSON (byte " + std::to_string(e.byte) + ")";
        // This handler must stay behind the parse_error one, because it catches the base class and
        // would otherwise hide the byte position.
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {  // a number past the double range
        error = "is not valid JSON (a number out of range)";
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, int maxDepth,
                                           std::string& error) {
    std::string reason;
    const std::optional<std::string> text = Storage::ReadAllText(path, kContentJsonBytes, reason);
    if (!text) {
        error = "cannot be read (" + reason + ")";
        return std::nullopt;
    }
    return ParseJson(*text, maxDepth, error);
}

}  // namespace upshot
