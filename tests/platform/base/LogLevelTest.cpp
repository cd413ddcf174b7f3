// What reaches standard error at each echo level; every line is kept in memory whatever the level.
#include <gtest/gtest.h>

#include "platform/base/Log.h"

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
        {LogLevel::Debug, "[debug] hitCount:3\n[info] 初始化完成\n[warning] a warning\n[error] an error\n"},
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

TEST(LogLevel, TheDefaultShowsOnlyWarningsAndErrors) { EXPECT_EQ(Log::EchoLevel(), LogLevel::Warning); }

}  // namespace
}  // namespace upshot
