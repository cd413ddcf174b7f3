/*
 * Reduces the content folder to one hash, so two copies of the content can be compared by a short
 * text. Files are gathered first, sorted by their path relative to the root, then fed name and
 * bytes into a single running hash.
 */
#include "app/GameFingerprint.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/ContentPaths.h"
#include "platform/scene/WorldStateHash.h"

namespace upshot {
namespace {

// h carries the state from call to call, so the order of the calls matters.
void Mix(uint64_t& h, const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 0x100000001b3ull;
    }
}

}  // namespace

std::string GameVersion() { return UPSHOT_VERSION; }

std::string ContentFingerprint() {
    namespace fs = std::filesystem;
    const fs::path root = ContentPaths::ContentRoot();
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            files.push_back(fs::relative(it->path(), root, ec).generic_string());
    std::sort(files.begin(), files.end());  // the same hash whatever order the folder lists them in
    uint64_t h = 0xcbf29ce484222325ull;
    for (const std::string& name : files) {
        // The extra byte is the name's closing zero, which parts it from the file's bytes: without
        // it, name ab with bytes c would hash like name a with bytes bc.
        Mix(h, name.c_str(), name.size() + 1);
        std::ifstream in(root / name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        Mix(h, bytes.data(), bytes.size());
    }
    return HashText(h);
}

}  // namespace upshot
