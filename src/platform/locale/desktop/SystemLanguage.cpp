/*
 * Reads the desktop's language settings from environment variables, as the list and the locale
 * that Choose() weighs.
 */
#include <cstdlib>

#include "platform/locale/Language.h"

namespace upshot::Languages {
namespace {
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty, so SystemLocale() passes over both alike.
    return value ? value : "";
}
}  // namespace

std::vector<std::string> SystemPreferred() { return SplitList(Variable("LANGUAGE")); }

std::string SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string value = Variable(name); !value.empty()) return value;
    return "";
}

}  // namespace upshot::Languages
