/*
 * Scans a string once from left to right, keeping the styles opened so far on a stack, and cuts it
 * into runs where it recognises a tag. Parse finds a '<', ReadTag judges what lies up to the next
 * '>' against that stack, Append stores the text before the tag in the old style, and only then
 * does Apply change the stack. Apply pops without checking, so a tag must first have passed
 * ReadTag against the same stack.
 */
#include "platform/render/RichTextParser.h"

#include <algorithm>
#include <charconv>

#include "platform/render/ColorFormat.h"

namespace upshot {
namespace {
struct NamedColor {
    std::string_view name;
    std::string_view hex;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", "#00FFFF"},   {"black", "#000000"},     {"blue", "#0000FF"},    {"brown", "#A52A2A"},
    {"cyan", "#00FFFF"},   {"darkblue", "#0000A0"},  {"fuchsia", "#FF00FF"}, {"green", "#008000"},
    {"grey", "#808080"},   {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},    {"magenta", "#FF00FF"},
    {"maroon", "#800000"}, {"navy", "#000080"},      {"olive", "#808000"},   {"orange", "#FFA500"},
    {"purple", "#800080"}, {"red", "#FF0000"},       {"silver", "#C0C0C0"},  {"teal", "#008080"},
    {"white", "#FFFFFF"},  {"yellow", "#FFFF00"},
};
constexpr int kLargestSize = 512;

enum class TagKind { OpenBold, CloseBold, OpenColor, CloseColor, OpenSize, CloseSize };

struct Tag {
    TagKind kind;
    Color color;
    int size = 0;
};

// Bold carries no value, so a count is enough; colours and sizes keep each opened value, so
// closing one brings back the one around it. The three are independent, so tags of different kinds
// may cross.
struct StyleStack {
    int boldDepth = 0;
    std::vector<Color> colors;
    std::vector<int> sizes;
};

std::string_view Unquoted(std::string_view value) {
    // The length test keeps a lone quote, which is both front and back, from being stripped.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<Color> ColorValue(std::string_view value) {
    value = Unquoted(value);
    // Names match only in the exact lower-case spelling of the table; other values are tried as
    // hex.
    for (const NamedColor& named : kNamedColors) {
        if (named.name == value) return ColorFormat::FromHex(named.hex);
    }
    return ColorFormat::FromHex(value);
}

std::optional<int> SizeValue(std::string_view value) {
    value = Unquoted(value);
    int size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // Every character must belong to the number, so 12px is refused, as are an empty value, one
    // too large for an int, 0 and 513.
    if (error != std::errc() || end != value.data() + value.size() || size < 1 ||
        size > kLargestSize) {
        return std::nullopt;
    }
    return size;
}

// The tag between '<' and '>', if it is one we know and it makes sense where it stands.
std::optional<Tag> ReadTag(std::string_view body, const StyleStack& stack) {
    if (body == "b") return Tag{TagKind::OpenBold, {}};
    if (body == "/b")
        return stack.boldDepth > 0 ? std::optional<Tag>(Tag{TagKind::CloseBold, {}}) : std::nullopt;
    if (body == "/color") {
        return stack.colors.empty() ? std::nullopt
                                    : std::optional<Tag>(Tag{TagKind::CloseColor, {}});
    }
    if (body == "/size")
        return stack.sizes.empty() ? std::nullopt : std::optional<Tag>(Tag{TagKind::CloseSize, {}});
    if (body.starts_with("color=")) {
        if (const std::optional<Color> c = ColorValue(body.substr(6)))
            return Tag{TagKind::OpenColor, *c};
    }
    if (body.starts_with("size=")) {
        if (const std::optional<int> s = SizeValue(body.substr(5)))
            return Tag{TagKind::OpenSize, {}, *s};
    }
    return std::nullopt;
}

void Apply(const Tag& tag, StyleStack& stack) {
    switch (tag.kind) {
        case TagKind::OpenBold: ++stack.boldDepth; break;
        case TagKind::CloseBold: --stack.boldDepth; break;
        case TagKind::OpenColor: stack.colors.push_back(tag.color); break;
        case TagKind::CloseColor: stack.colors.pop_back(); break;
        case TagKind::OpenSize: stack.sizes.push_back(tag.size); break;
        case TagKind::CloseSize: stack.sizes.pop_back(); break;
    }
}

TextRun StyledRun(const StyleStack& stack, int baseSize, bool baseBold) {
    TextRun run;
    run.size = stack.sizes.empty() ? baseSize : stack.sizes.back();
    // Tags can add bold but never take away the bold the label starts with.
    run.bold = baseBold || stack.boldDepth > 0;
    if (!stack.colors.empty()) run.color = stack.colors.back();
    return run;
}

// Adds `text` in the current style, joining it to the last run when the style is the same.
void Append(std::vector<TextRun>& runs, std::string_view text, const StyleStack& stack, int size,
            bool bold) {
    if (text.empty()) return;
    TextRun run = StyledRun(stack, size, bold);
    // Tags that change nothing therefore do not split the text: a<b></b>b ends as the single run
    // "ab", since the empty stretch between the tags was dropped above.
    if (!runs.empty() && runs.back().size == run.size && runs.back().bold == run.bold &&
        runs.back().color == run.color) {
        runs.back().text += text;
        return;
    }
    run.text = std::string(text);
    runs.push_back(std::move(run));
}
}  // namespace

std::vector<TextRun> RichTextParser::Parse(std::string_view text, int size, bool bold, bool rich) {
    std::vector<TextRun> runs;
    StyleStack stack;
    size_t plainStart = 0;
    for (size_t i = 0; rich && i < text.size(); ++i) {
        if (text[i] != '<') continue;
        const size_t close = text.find('>', i + 1);
        // Without a '>' ahead no later '<' can be a tag either, so the rest is text.
        if (close == std::string_view::npos) break;
        const std::optional<Tag> tag = ReadTag(text.substr(i + 1, close - i - 1), stack);
        // Only this '<' is passed over, so a tag within the rejected stretch is still found: in "1
        // < 2 <b>x" the first try reads " 2 <b" and fails, then the second '<' opens bold.
        if (!tag) continue;
        Append(runs, text.substr(plainStart, i - plainStart), stack, size, bold);
        Apply(*tag, stack);
        plainStart = close + 1;
        i = close;
    }
    // Takes the tail after the last tag, or the whole text when `rich` is false and the loop never
    // ran.
    Append(runs, text.substr(plainStart), stack, size, bold);
    return runs;
}

}  // namespace upshot
