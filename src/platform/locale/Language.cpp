/*
 * Reduces locale names to their language part and picks Chinese or English from it. For the
 * system's choice, an override set by SpeakAsSystem() wins; otherwise the platform's
 * SystemPreferred() and SystemLocale() feed Choose().
 */
#include "platform/locale/Language.h"

#include <algorithm>
#include <cctype>

namespace upshot::Languages {
namespace {
// The language part of a locale name: "zh" of "zh_CN.UTF-8@pinyin", "en" of "en-US", lowercased.
std::string LanguagePart(std::string_view name) {
    std::string part;
    for (const char c : name) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return part;
}
}  // namespace

std::string_view Code(Language language) { return language == Language::Chinese ? "zh" : "en"; }

std::optional<Language> FromCode(std::string_view code) {
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

Language OfLocale(std::string_view name) {
    return LanguagePart(name) == "zh" ? Language::Chinese : Language::English;
}

Language Choose(const std::vector<std::string>& preferred, std::string_view locale) {
    // Names in other languages are passed over: "fr_FR", "en-GB", "zh" gives English, since
    // FromCode() does not know "fr" and "en" comes before "zh".
    for (const std::string& name : preferred)
        if (const auto language = FromCode(LanguagePart(name))) return *language;
    return OfLocale(locale);
}

std::vector<std::string> SplitList(std::string_view joined) {
    std::vector<std::string> names;
    size_t begin = 0;
    // After the last ':' find() gives npos, which min() turns into the list's end. For "zh::en"
    // begin goes 0, 3, 4, 7: the empty name at 3 is skipped, and 7 is past the size of 6.
    while (begin <= joined.size()) {
        const size_t end = std::min(joined.find(':', begin), joined.size());
        if (end > begin) names.emplace_back(joined.substr(begin, end - begin));
        begin = end + 1;
    }
    return names;
}

namespace {
std::optional<Language>& SystemOverride() {
    static std::optional<Language> language;
    return language;
}
}  // namespace

Language OfSystem() {
    return SystemOverride() ? *SystemOverride() : Choose(SystemPreferred(), SystemLocale());
}

void SpeakAsSystem(std::optional<Language> language) { SystemOverride() = language; }

}  // namespace upshot::Languages
