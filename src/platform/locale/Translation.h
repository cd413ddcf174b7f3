#pragma once
// The language the game speaks now, and its texts. Labels keep the game's own (Chinese) text and
// look it up here each time they are drawn, so a change of language shows at once everywhere,
// and what the game and its automation read of a label never depends on the language.
//
// The English catalogue is "locale/en.mo" in the generated content (compiled from po/en.po by
// the build). Without it English shows the original texts, after one warning.
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale/Language.h"
#include "platform/locale/MessageCatalogue.h"

namespace upshot {

class Translation {
public:
    /// Reads the catalogues from the generated content's locale/ folder; a missing or broken one
    /// is one warning and leaves that language showing the original texts.
    static void LoadCatalogues();
    /// Puts `catalogue` in place for `language` (tests, tools).
    static void SetCatalogue(Language language, MessageCatalogue catalogue);

    /// Speaks `language` from now on.
    static void Use(Language language);
    static Language Current();
    /// Changes whenever the language or a catalogue changes: a label drawn at an older revision
    /// is set again.
    static unsigned Revision();

    /// `text` in the current language (itself in Chinese, or where no translation exists).
    static const std::string& Of(const std::string& text);
    /// `pattern` in the current language with "{0}", "{1}"... replaced by `arguments`.
    static std::string Format(const std::string& pattern,
                              const std::vector<std::string>& arguments);
};

/// "{0}", "{1}"... in `pattern` replaced by `arguments` in order; other braces kept.
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& arguments);

}  // namespace upshot
