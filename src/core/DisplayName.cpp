/*
 * Checks a display name by decoding it one code point at a time and stopping at the first problem.
 * The decoder moves the index only past a well-formed character, so the caller must stop on -1 or
 * it would read the same bytes forever.
 */
#include "core/DisplayName.h"

#include <cstdint>

namespace upshot {
namespace {

/// The next code point of `text` from `i` (advanced past it); -1 when the bytes are not UTF-8.
int32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The lead byte's high bits give the sequence length: 0xe2 >> 4 is 0xe, so 3 bytes. A stray
    // continuation byte such as 0x80 matches no case and gets 0.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xe  ? 3
                 : (lead >> 3) == 0x1e ? 4
                                       : 0;
    if (length == 0 || i + length > text.size()) return -1;
    // The mask strips the length bits, 0x0f for length 3. The bytes e2 82 ac then build up 0x2,
    // 0x82 and 0x20ac.
    int32_t cp = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return -1;
        cp = cp << 6 | (byte(i + k) & 0x3f);
    }
    // Indexed by length: the smallest value that needs that many bytes. The pair c0 80 decodes to
    // 0, below 0x80, and is refused.
    static constexpr int32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
        return -1;  // overlong, surrogate
    i += length;
    return cp;
}

bool IsControlOrInvisible(int32_t cp) {
    return cp < 0x20 || (cp >= 0x7f && cp <= 0x9f)  // C0, DEL, C1
           || (cp >= 0x200b && cp <= 0x200f)        // zero-width characters, direction marks
           || (cp >= 0x2028 && cp <= 0x202e)  // line and paragraph separators, direction overrides
           ||
           (cp >= 0x2060 && cp <= 0x2069)  // word joiner, invisible operators, direction isolates
           || cp == 0xfeff || cp == 0xad || (cp >= 0xfff9 && cp <= 0xfffb);
}

bool IsMarkup(int32_t cp) { return cp == '<' || cp == '>' || cp == '&' || cp == '"' || cp == '\''; }

}  // namespace

std::string DisplayName::Problem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    // A code point takes at most 4 bytes, so over 64 bytes is too long without decoding; shorter
    // names still need the count below.
    if (name.size() > kMaxCharacters * 4) return "the name is longer than 16 characters";
    size_t count = 0;
    for (size_t i = 0; i < name.size();) {
        const int32_t cp = NextCodePoint(name, i);
        if (cp < 0) return "the name is not valid UTF-8 text";
        if (IsControlOrInvisible(cp)) return "the name holds a control or invisible character";
        if (IsMarkup(cp)) return "the name holds a markup character (< > & \" ')";
        ++count;
    }
    if (count > kMaxCharacters) return "the name is longer than 16 characters";
    if (name.front() == ' ' || name.back() == ' ') return "the name begins or ends with a space";
    return {};
}

}  // namespace upshot
