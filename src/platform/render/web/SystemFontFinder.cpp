#include "platform/render/SystemFontFinder.h"

namespace upshot {

// A page has no system fonts to ask for: the game's own font comes in its data package.
std::optional<FontFile> SystemFontFinder::Find(const std::string&, const std::string&) {
    return std::nullopt;
}

}  // namespace upshot
