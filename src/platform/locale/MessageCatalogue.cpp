#include "platform/locale/MessageCatalogue.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace upshot {
namespace {
// The .mo layout (GNU gettext's manual, "The Format of GNU MO Files"): a header of 32-bit words
// in the writer's byte order, then two tables of (length, offset) pairs for the originals and
// the translations, sorted alike.
constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;
constexpr size_t kHeaderWords = 5;  // magic, revision, count, originals table, translations table

class MoReader {
public:
    explicit MoReader(std::string_view bytes) : bytes_(bytes) {}

    bool Word(size_t offset, uint32_t& out) const {
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return false;
        uint32_t w;
        std::memcpy(&w, bytes_.data() + offset, 4);
        out = swapped_ ? __builtin_bswap32(w) : w;
        return true;
    }

    bool ReadMagic() {
        uint32_t magic = 0;
        if (!Word(0, magic)) return false;
        if (magic == kMagicSwapped) swapped_ = true;
        return magic == kMagic || magic == kMagicSwapped;
    }

    // The string described by the table entry at `entry`; false when it points past the file or
    // lacks the terminating NUL msgfmt always writes.
    bool String(size_t entry, std::string_view& out) const {
        uint32_t length = 0, offset = 0;
        if (!Word(entry, length) || !Word(entry + 4, offset)) return false;
        if (offset > bytes_.size() || bytes_.size() - offset <= length ||
            bytes_[offset + length] != '\0')
            return false;
        out = bytes_.substr(offset, length);
        return true;
    }

private:
    std::string_view bytes_;
    bool swapped_ = false;
};
}  // namespace

bool MessageCatalogue::Parse(std::string_view bytes, std::string& why) {
    MoReader mo(bytes);
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!mo.ReadMagic()) {
        why = "not a compiled message catalogue (.mo)";
        return false;
    }
    if (!mo.Word(4, revision) || !mo.Word(8, count) || !mo.Word(12, originals) ||
        !mo.Word(16, translations) || bytes.size() < kHeaderWords * 4) {
        why = "its header is cut short";
        return false;
    }
    if ((revision >> 16) != 0) {
        why = "revision " + std::to_string(revision >> 16) + " of the format is not known";
        return false;
    }
    std::unordered_map<std::string, std::string> read;
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!mo.String(originals + size_t{i} * 8, original) ||
            !mo.String(translations + size_t{i} * 8, translation)) {
            why = "entry " + std::to_string(i) + " points outside the file";
            return false;
        }
        // The empty original carries the catalogue's header; a context (msgctxt, before a 0x04)
        // or plural forms (after a NUL) are not used by the game and are kept as written.
        if (original.empty()) continue;
        read.emplace(std::string(original),
                     std::string(translation.substr(0, translation.find('\0'))));
    }
    entries_ = std::move(read);
    return true;
}

bool MessageCatalogue::Load(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (!in || !(bytes << in.rdbuf())) {
        why = "cannot read " + path;
        return false;
    }
    if (Parse(bytes.str(), why)) return true;
    why = path + ": " + why;
    return false;
}

const std::string& MessageCatalogue::Translate(const std::string& text) const {
    const auto it = entries_.find(text);
    return it == entries_.end() ? text : it->second;
}

}  // namespace upshot
