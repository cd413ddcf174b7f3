/*
 * Keeps the current language and the English catalogue in one process-wide state and answers text
 * lookups from it. Use() and SetCatalogue() raise the revision, which tells holders of drawn text
 * to fetch it again.
 */
#include "platform/locale/Translation.h"

#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"

namespace upshot {
namespace {
struct State {
    Language current = Language::Chinese;
    MessageCatalogue english;
    unsigned revision = 0;
};

State& Get() {
    static State state;
    return state;
}
}  // namespace

void Translation::LoadCatalogues() {
    const std::string path =
        Storage::Combine(Storage::Combine(ContentPaths::GeneratedRoot(), "locale"), "en.mo");
    MessageCatalogue english;
    std::string why;
    if (!english.Load(path, why)) Log::Warningf("locale: {}; English shows the Chinese texts", why);
    // Also runs after a failed load: the catalogue is then empty, so lookups return the original
    // text, and it replaces one loaded earlier.
    SetCatalogue(Language::English, std::move(english));
}

void Translation::SetCatalogue(Language language, MessageCatalogue catalogue) {
    if (language != Language::English) return;  // Chinese is the texts as written
    Get().english = std::move(catalogue);
    ++Get().revision;
}

void Translation::Use(Language language) {
    if (Get().current == language) return;
    Get().current = language;
    ++Get().revision;
}

Language Translation::Current() { return Get().current; }
unsigned Translation::Revision() { return Get().revision; }

// The result refers to the argument itself or to a catalogue entry, so it must not outlive the
// argument or the next SetCatalogue().
const std::string& Translation::Of(const std::string& text) {
    const State& state = Get();
    return state.current == Language::English ? state.english.Translate(text) : text;
}

std::string Translation::Format(const std::string& pattern,
                                const std::vector<std::string>& arguments) {
    return FillPlaceholders(Of(pattern), arguments);
}

std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos && close > i + 1) {
            const std::string_view digits = pattern.substr(i + 1, close - i - 1);
            size_t index = 0;
            bool number = digits.size() <= 2;
            for (const char c : digits) {
                number = number && c >= '0' && c <= '9';
                index = index * 10 + static_cast<size_t>(c - '0');
            }
            // With two arguments "{1}" gives index 1 and is replaced, while "{2}", "{}", "{x}" and
            // "{100}" stay as written.
            if (number && index < arguments.size()) {
                out += arguments[index];
                // Goes on after the brace in the pattern, so placeholders inside an inserted
                // argument are not expanded.
                i = close;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace upshot
