// The English catalogue covers every text a player can see: each Chinese text in the content
// (windows, scenes, templates), each of the web page's messages and each Chinese string the
// game's code puts on a label has an
// English entry in the compiled catalogue the game reads. Log lines and sound names are the
// game's own and stay as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/base/ContentPaths.h"
#include "platform/base/Storage.h"
#include "platform/locale/MessageCatalogue.h"

namespace upshot {
namespace {
namespace fs = std::filesystem;

bool HasChinese(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0xE2 || lead > 0xEF || i + 2 >= text.size()) continue;
        const char32_t c = ((lead & 0x0F) << 12) |
                           ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                           (static_cast<unsigned char>(text[i + 2]) & 0x3F);
        if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    }
    return false;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void CollectStrings(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string() && HasChinese(j.get<std::string>())) out.insert(j.get<std::string>());
    if (j.is_structured())
        for (const auto& child : j) CollectStrings(child, out);
}

std::set<std::string> ContentTexts() {
    std::set<std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(UPSHOT_CONTENT_DIR))
        if (entry.path().extension() == ".json")
            CollectStrings(nlohmann::json::parse(ReadFile(entry.path()), nullptr, false), texts);
    return texts;
}

// Chinese string literals in the game's code, outside comments, log lines and sound names (the
// engine in src/platform/ has no texts of its own, only rules about characters).
std::set<std::string> CodeTexts() {
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::set<std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(UPSHOT_SOURCE_DIR "/src")) {
        const std::string extension = entry.path().extension().string();
        if ((extension != ".cpp" && extension != ".h") ||
            entry.path().string().find("/src/platform/") != std::string::npos)
            continue;
        std::istringstream lines(ReadFile(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            const std::string code = line.substr(0, line.find("//"));
            if (code.find("Log::") != std::string::npos ||
                code.find("SetSound(") != std::string::npos)
                continue;
            for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m) {
                std::string text = std::regex_replace((*m)[1].str(), std::regex(R"(\\n)"), "\n");
                if (HasChinese(text)) texts.insert(text);
            }
        }
    }
    return texts;
}

// The web page's own messages, in its script's one table of texts (single-quoted strings).
std::set<std::string> PageTexts() {
    static const std::regex literal(R"re('((?:[^'\\]|\\.)*)')re");
    std::set<std::string> texts;
    const std::string page = ReadFile(UPSHOT_SOURCE_DIR "/web/page.js");
    for (std::sregex_iterator m(page.begin(), page.end(), literal), end; m != end; ++m)
        if (HasChinese((*m)[1].str())) texts.insert((*m)[1].str());
    return texts;
}

MessageCatalogue English() {
    MessageCatalogue catalogue;
    std::string why;
    EXPECT_TRUE(catalogue.Load(ContentPaths::GeneratedRoot() + "/locale/en.mo", why)) << why;
    return catalogue;
}

TEST(CatalogueTest, EveryChineseTextInContentAndCodeHasAnEnglishEntry) {
    const MessageCatalogue english = English();
    std::set<std::string> texts = ContentTexts();
    const std::set<std::string> code = CodeTexts(), page = PageTexts();
    texts.insert(code.begin(), code.end());
    texts.insert(page.begin(), page.end());
    ASSERT_GT(texts.size(), 50u);  // the scan found the game's texts at all
    for (const std::string& text : texts) {
        EXPECT_TRUE(english.Has(text))
            << "no English for \"" << text << "\": add it to po/upshot.pot and po/en.po";
        EXPECT_FALSE(english.Translate(text).empty()) << text;
    }
}

}  // namespace
}  // namespace upshot
