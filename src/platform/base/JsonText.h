#pragma once
// Parsing JSON text from outside the program (content files, automation requests, the save file)
// with a bound on how deep arrays and objects nest: the library walks nested values by recursion
// when it copies or prints them, so a line of 50,000 brackets would overflow the stack.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace upshot {

/// How deep requests and save files may nest; a handful of levels is all they use.
inline constexpr int kShallowJsonDepth = 64;
/// How deep content may nest: each level of "children" takes three.
inline constexpr int kContentJsonDepth = 300;
/// The largest content file read (a scene, a window, a sprite sheet's description): the largest
/// scene is about 50 KB.
inline constexpr size_t kContentJsonBytes = 4 * 1024 * 1024;

/// The deepest nesting of arrays and objects in `text` (brackets inside strings do not count),
/// counted no further than `limit` + 1.
int JsonNestingDepth(std::string_view text, int limit);

/// A JSON number as a float: false when it is not a number or lies outside the float range.
bool JsonToFloat(const nlohmann::json& j, float& out);

/// The parsed value; nullopt with the reason in `error`, to follow the text's name: "is not valid
/// JSON (byte 17)", "nests deeper than 64 levels".
std::optional<nlohmann::json> ParseJson(std::string_view text, int maxDepth, std::string& error);

/// A content JSON file (at most kContentJsonBytes) read and parsed the same way; the reason in
/// `error` follows the file's name: "cannot be read (open: No such file or directory)", "is not
/// valid JSON (byte 17)".
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, int maxDepth,
                                           std::string& error);

}  // namespace upshot
