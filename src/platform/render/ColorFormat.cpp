/*
 * Parses a colour from hex text or a JSON array and gives nullopt at the first bad digit or
 * element, so no half-read colour gets out. FromJson passes strings on to FromHex; both start with
 * all channels at 1, which makes a colour without alpha opaque.
 */
#include "platform/render/ColorFormat.h"

#include "platform/base/JsonText.h"

#include <nlohmann/json.hpp>

namespace upshot {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs two characters; the length check in FromHex sees to that. "80" is 8 * 16 + 0 = 128, about
// 0.502.
std::optional<float> HexByte(std::string_view two) {
    const int hi = HexDigit(two[0]), lo = HexDigit(two[1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}
}  // namespace

std::optional<Color> ColorFormat::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three rounds and nine give four, the fourth being alpha.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const std::optional<float> v = HexByte(text.substr(1 + i * 2, 2));
        if (!v) return std::nullopt;
        channels[i] = *v;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> ColorFormat::FromJson(const nlohmann::json& value) {
    if (value.is_string()) return FromHex(value.get<std::string>());
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!JsonToFloat(value[i], channels[i])) return std::nullopt;
        // A number out of range is pulled in, not refused: 1.5 becomes 1.
        channels[i] = Clamp01(channels[i]);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace upshot
