// What reaches standard error at each echo level; every line is kept in memory whatever the level,
// unless a keep level is set: then a line neither echoed nor kept is dropped unformatted.
#include <gtest/gtest.h>

#include "platform/base/Log.h"

namespace upshot {
namespace {

/// Counts how often it was formatted.
struct Counted {
    int* formats;
};

}  // namespace
}  // namespace upshot

template <>
struct fmt::formatter<upshot::Counted> : fmt::formatter<int> {
    auto format(upshot::Counted c, format_context& context) const {
        return fmt::formatter<int>::format(++*c.formats, context);
    }
};

namespace upshot {
namespace {

std::string EchoOfOneLineEach(LogLevel from) {
    Log::Clear();
    Log::SetEchoLevel(from);
    ::testing::internal::CaptureStderr();
    Log::Debugf("hitCount:{}", 3);
    Log::Info("初始化完成");
    Log::Warning("a warning");
    Log::Error("an error");
    std::string echoed = ::testing::internal::GetCapturedStderr();
    Log::SetEchoLevel(LogLevel::Warning);
    return echoed;
}

TEST(LogLevel, EachLevelEchoesItselfAndWhatIsAbove) {
    struct Case {
        LogLevel from;
        const char* echoed;
    } cases[] = {
        {LogLevel::Debug,
         "[debug] hitCount:3\n[info] 初始化完成\n[warning] a warning\n[error] an error\n"},
        {LogLevel::Info, "[info] 初始化完成\n[warning] a warning\n[error] an error\n"},
        {LogLevel::Warning, "[warning] a warning\n[error] an error\n"},
        {LogLevel::Error, "[error] an error\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Log::LevelName(c.from));
        EXPECT_EQ(EchoOfOneLineEach(c.from), c.echoed);
        ASSERT_EQ(Log::Lines().size(), 4u);  // kept for tests and the automation protocol
        EXPECT_EQ(Log::Lines()[0].level, LogLevel::Debug);
        EXPECT_EQ(Log::ErrorCount(), 1);
    }
}

TEST(LogLevel, ALineNeitherShownNorKeptIsNotFormatted) {
    Log::Clear();
    Log::SetEcho(false);
    Log::SetKeepLevel(LogLevel::Info);
    int formats = 0;
    Log::Debugf("hitCount:{}", Counted{&formats});
    Log::Infof("kept {}", Counted{&formats});
    EXPECT_EQ(formats, 1);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].text, "kept 1");
    Log::SetEcho(true);
    Log::SetEchoLevel(LogLevel::Debug);  // shown, so formatted though not kept
    ::testing::internal::CaptureStderr();
    Log::Debugf("hitCount:{}", Counted{&formats});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[debug] hitCount:2\n");
    EXPECT_EQ(Log::Lines().size(), 1u);
    Log::SetEchoLevel(LogLevel::Warning);
    Log::SetKeepLevel(LogLevel::Debug);
}

TEST(LogLevel, TheDefaultShowsOnlyWarningsAndErrors) {
    EXPECT_EQ(Log::EchoLevel(), LogLevel::Warning);
}

}  // namespace
}  // namespace upshot
