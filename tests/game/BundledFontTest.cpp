// The bundled font is cut down to the characters of the game's texts: every text the game can
// show (the content's strings, the translations, the sources' string literals) must find each of
// its characters in it, or the player would see an empty box where a new text's character is.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/ContentPaths.h"
#include "platform/render/FontLibrary.h"

namespace upshot {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The code points of a UTF-8 text (a broken sequence counts as U+FFFD, which fails the check).
std::u32string CodePoints(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        if (length == 0 || i + length > utf8.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

/// Where each text the game can show comes from, by text.
using Texts = std::map<std::string, std::string>;

void AddJsonStrings(const nlohmann::json& value, const std::string& from, Texts& texts) {
    if (value.is_string()) texts.emplace(value.get<std::string>(), from);
    if (!value.is_structured()) return;
    for (const auto& [key, item] : value.items()) {
        if (value.is_object()) texts.emplace(key, from);
        AddJsonStrings(item, from, texts);
    }
}

Texts GameTexts() {
    Texts texts;
    for (const auto& entry : fs::recursive_directory_iterator(UPSHOT_CONTENT_DIR))
        if (entry.path().extension() == ".json")
            AddJsonStrings(nlohmann::json::parse(ReadFile(entry.path())), entry.path().string(),
                           texts);
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    const fs::path source(UPSHOT_SOURCE_DIR);
    for (const char* folder : {"src", "po"}) {
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            const std::string kind = entry.path().extension().string();
            if (kind != ".cpp" && kind != ".h" && kind != ".po") continue;
            const std::string text = ReadFile(entry.path());
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
                texts.emplace((*m)[1].str(), entry.path().string());
        }
    }
    return texts;
}

TEST(BundledFontTest, HasAGlyphForEveryCharacterOfTheGamesTexts) {
    const std::string path = ContentPaths::Find("Fonts/wqy-microhei-game.ttf", {});
    ASSERT_FALSE(path.empty()) << "the build bundles no font";
    FontLibrary fonts(path, 0);
    ASSERT_TRUE(fonts.Available());
    TTF_Font* font = fonts.Get(16);
    const Texts texts = GameTexts();
    ASSERT_GT(texts.size(), 200u) << "the game's texts were not found";
    std::set<char32_t> missing;
    for (const auto& [text, from] : texts)
        for (char32_t c : CodePoints(text))
            if (c >= 0x20 && c != 0x7F && !TTF_GlyphIsProvided32(font, c) &&
                missing.insert(c).second)
                ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " in \"" << text
                              << "\" (" << from << ") has no glyph in the bundled font";
}

}  // namespace
}  // namespace upshot
