/*
 * Holds the two root folders as process-wide strings and searches them in a fixed order, returning
 * the first regular file found.
 */
#include "platform/base/ContentPaths.h"

#include <filesystem>

namespace upshot {
namespace {
std::string& ContentDir() {
    static std::string dir;
    return dir;
}
std::string& GeneratedDir() {
    static std::string dir;
    return dir;
}
bool IsFile(const std::filesystem::path& p) {
    // With an error code passed in, a path that cannot be examined counts as no file instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

void ContentPaths::SetContentRoot(const std::string& dir) { ContentDir() = dir; }
void ContentPaths::SetGeneratedRoot(const std::string& dir) { GeneratedDir() = dir; }
const std::string& ContentPaths::ContentRoot() { return ContentDir(); }
const std::string& ContentPaths::GeneratedRoot() { return GeneratedDir(); }

std::string ContentPaths::Find(const std::string& relative,
                               std::initializer_list<const char*> extensions) {
    // The root is the outer loop, so a match in the content folder under its last extension still
    // beats an exact name in the generated one.
    for (const std::string* root : {&ContentDir(), &GeneratedDir()}) {
        const std::filesystem::path base = std::filesystem::path(*root) / relative;
        if (IsFile(base)) return base.string();
        for (const char* ext : extensions) {
            std::filesystem::path candidate = base;
            // Appends to the name, so a dot already in it survives.
            candidate += ext;
            if (IsFile(candidate)) return candidate.string();
        }
    }
    return {};
}

}  // namespace upshot
