// Which language a player gets from the system's preferences, the way gettext reads them.
#include <gtest/gtest.h>

#include "platform/locale/Language.h"
#include "platform/locale/Translation.h"

namespace upshot {
namespace {

TEST(LanguageTest, ChineseForChineseAndEnglishForEverythingElse) {
    struct Case {
        std::vector<std::string> preferred;
        std::string locale;
        Language expected;
    };
    const Case cases[] = {
        {{}, "zh_CN.UTF-8", Language::Chinese},
        {{}, "zh_TW", Language::Chinese},
        {{}, "en_US.UTF-8", Language::English},
        {{}, "de_DE.UTF-8", Language::English},
        {{}, "C.UTF-8", Language::English},
        {{}, "", Language::English},
        {{"en_GB", "zh_CN"}, "zh_CN.UTF-8", Language::English},  // LANGUAGE comes first
        {{"fr", "zh_CN"}, "en_US.UTF-8", Language::Chinese},     // the first it has a catalogue for
        {{"fr", "de"}, "zh_CN.UTF-8", Language::Chinese},        // none it has: the locale decides
        {{"zh-CN", "en-US"}, "", Language::Chinese},             // a browser's list
        {{"ZH-hant"}, "", Language::Chinese},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Languages::Choose(c.preferred, c.locale), c.expected) << c.locale;
    EXPECT_EQ(Languages::SplitList("fr::zh_CN:"), (std::vector<std::string>{"fr", "zh_CN"}));
}

TEST(LanguageTest, PlaceholdersAreFilledInOrderAndOtherBracesKept) {
    EXPECT_EQ(FillPlaceholders("最高分: {0}", {"120"}), "最高分: 120");
    EXPECT_EQ(FillPlaceholders("{1} of {0}", {"5", "3"}), "3 of 5");
    EXPECT_EQ(FillPlaceholders("{2} {x} {} {", {"a"}), "{2} {x} {} {");
}

}  // namespace
}  // namespace upshot
