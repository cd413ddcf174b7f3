#pragma once
// What a replay must match to play back exactly: the game's version and its content.
#include <string>

namespace upshot {

/// The version the build was made as (the project's version).
std::string GameVersion();
/// A hash of every file of the content folder (names and bytes), 16 hex digits. The generated
/// music, effects and clips are left out: they carry no rules.
std::string ContentFingerprint();

}  // namespace upshot
