#pragma once
// One language's translations, read from a compiled gettext catalogue (a .mo file, as msgfmt
// writes it from a .po file): the game's own texts are the keys, the translations the values.
// A text the catalogue lacks stays as it is, so a missing entry shows the original, never a blank.
#include <string>
#include <string_view>
#include <unordered_map>

namespace upshot {

class MessageCatalogue {
public:
    /// Reads the bytes of a .mo file; false (with `why` set, nothing kept) when they are not one.
    bool Parse(std::string_view bytes, std::string& why);
    /// Reads the .mo file at `path`; false with `why` set when it cannot be read or parsed.
    bool Load(const std::string& path, std::string& why);

    /// The translation of `text`, or `text` itself when the catalogue has none.
    const std::string& Translate(const std::string& text) const;
    /// Whether the catalogue holds a translation of `text`.
    bool Has(const std::string& text) const { return entries_.count(text) != 0; }
    size_t size() const { return entries_.size(); }

private:
    std::unordered_map<std::string, std::string> entries_;
};

}  // namespace upshot
