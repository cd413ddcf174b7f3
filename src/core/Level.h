#pragma once
// The game's scenes; each scene file is named exactly like its enumerator.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene/FieldCodec.h"

namespace upshot {

enum class Level : int32_t {
    Level_EnterGame = 0,
    Level_Start = 1,
    Level_1 = 2,
    Level_2 = 3,
    Level_3 = 4,
    Level_4 = 5,
    Level_Infinite = 6,
};

UPSHOT_ENUM(Level, Level::Level_EnterGame, Level::Level_Start, Level::Level_1, Level::Level_2,
            Level::Level_3, Level::Level_4, Level::Level_Infinite);

/// The enumerator's name (the scene name), or nullopt for a value past the last level.
inline std::optional<std::string> LevelName(Level level) {
    const char* name = EnumNames<Level>::Name(level);
    return name ? std::optional<std::string>(name) : std::nullopt;
}

}  // namespace upshot
