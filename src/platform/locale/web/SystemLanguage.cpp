#include <emscripten.h>

#include "platform/locale/Language.h"

namespace upshot::Languages {
namespace {
// The browser's languages in the reader's order, joined with ':' like a LANGUAGE list, written
// into `out` (cut at `size` bytes).
// The page's JavaScript below is left as written: the C++ formatter would mangle it.
// clang-format off
EM_JS(void, BrowserLanguages, (char* out, int size), {
    const list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
    stringToUTF8(Array.from(list).join(":"), out, size);
});
// clang-format on
}  // namespace

std::vector<std::string> SystemPreferred() {
    char joined[512] = {};
    BrowserLanguages(joined, sizeof joined);
    return SplitList(joined);
}

std::string SystemLocale() { return ""; }

}  // namespace upshot::Languages
