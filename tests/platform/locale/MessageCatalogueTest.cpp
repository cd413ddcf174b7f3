// The compiled catalogue as msgfmt writes it, and files that are not one: a broken or cut file
// is refused whole with a reason, never read past its end.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/locale/MessageCatalogue.h"

namespace upshot {
namespace {

std::string EnglishBytes() {
    std::ifstream in(UPSHOT_GENERATED_DIR "/locale/en.mo", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(MessageCatalogueTest, ReadsTheBuildsEnglishCatalogue) {
    MessageCatalogue english;
    std::string why;
    ASSERT_TRUE(english.Parse(EnglishBytes(), why)) << why;
    EXPECT_EQ(english.Translate("开始游戏"), "Start game");
    EXPECT_EQ(english.Translate("高帧率: 开"), "High frame rate: on");
    EXPECT_EQ(english.Translate("not in it"), "not in it");
    EXPECT_FALSE(english.Has(""));  // the header entry is no text of the game's
}

TEST(MessageCatalogueTest, RefusesWhatIsNotAWholeCatalogue) {
    const std::string bytes = EnglishBytes();
    ASSERT_GT(bytes.size(), 64u);
    MessageCatalogue catalogue;
    std::string why;
    ASSERT_TRUE(catalogue.Parse(bytes, why));
    const size_t kept = catalogue.size();
    for (const size_t cut :
         {size_t{0}, size_t{3}, size_t{19}, size_t{40}, bytes.size() / 2, bytes.size() - 1}) {
        why.clear();
        EXPECT_FALSE(catalogue.Parse(bytes.substr(0, cut), why)) << cut;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(catalogue.size(), kept);  // what it had is kept
    }
    EXPECT_FALSE(catalogue.Parse(std::string(64, 'x'), why));
    EXPECT_FALSE(catalogue.Load("/nonexistent/en.mo", why));
}

}  // namespace
}  // namespace upshot
