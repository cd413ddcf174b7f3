// Tests and benchmarks read the source tree's content and the build's generated files: the game
// itself finds its data beside the program, but a test program lives elsewhere in the build tree.
#include "platform/base/ContentPaths.h"

namespace {
const bool kRootsSet = [] {
    upshot::ContentPaths::SetContentRoot(UPSHOT_CONTENT_DIR);
    upshot::ContentPaths::SetGeneratedRoot(UPSHOT_GENERATED_DIR);
    return true;
}();
}  // namespace
