#pragma once
// Colours as content writes them: "#RRGGBB" / "#RRGGBBAA" hex text (also used by rich-text
// tags) or a JSON array [r, g, b] / [r, g, b, a] of numbers in 0..1.
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/Math.h"

namespace upshot {

class ColorFormat {
public:
    /// "#RRGGBB" or "#RRGGBBAA" (the '#' is required); nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    /// A hex string or an array of 3 or 4 numbers; nullopt for anything else.
    static std::optional<Color> FromJson(const nlohmann::json& value);
};

}  // namespace upshot
