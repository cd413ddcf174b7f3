#pragma once
// The name a player shows on the board: what the settings accept and what the board stores.
#include <string>
#include <string_view>

namespace upshot {

struct DisplayName {
    static constexpr size_t kMaxCharacters = 16;
    /// Empty when `name` may be shown; otherwise one line saying what is wrong with it. A name
    /// is 1 to 16 characters of valid UTF-8 with no space at either end, and holds no control or
    /// invisible formatting characters and none of the markup characters < > & " '.
    static std::string Problem(std::string_view name);
};

}  // namespace upshot
