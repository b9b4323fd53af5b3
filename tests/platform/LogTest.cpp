// What the terminal shows of the engine log, and what the sinks still get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameLoop.h"
#include "platform/Log.h"

namespace {

using platform::Log;
using platform::LogLevel;

// Checks that the echo level filters only the terminal, and that the run options choose that
// level. One parameterized test sends the same three lines at each level and compares stderr with
// the capture's copy; a table test covers the four pairs of flags.
struct EchoCase {
    const char* name;
    LogLevel least;
    // What stderr shows of one plain line, one warning and one error.
    const char* terminal;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's
// bytes.
void PrintTo(const EchoCase& c, std::ostream* out) { *out << c.name; }

class LogEchoTest : public testing::TestWithParam<EchoCase> {
protected:
    // The level is shared by the whole process, so a case that raised it would otherwise silence
    // later tests.
    void TearDown() override { Log::SetEchoLevel(LogLevel::Info); }
};

TEST_P(LogEchoTest, TheTerminalShowsFromTheEchoLevelUpWhileSinksGetEveryLine) {
    const EchoCase& c = GetParam();
    platform::LogCapture capture(true);
    Log::SetEchoLevel(c.least);
    testing::internal::CaptureStderr();
    Log::Info("Drag Ended");
    Log::Warning("a warning");
    Log::Error("an error");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.terminal);
    // Three lines even when stderr shows just the error.
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Texts(LogLevel::Info), std::vector<std::string>{"Drag Ended"});
}

// The whole text is compared, so prefixes and order count too.
INSTANTIATE_TEST_SUITE_P(
    Levels, LogEchoTest,
    testing::Values(EchoCase{"Everything", LogLevel::Info, "Drag Ended\nwarning: a warning\nerror: an error\n"},
                    EchoCase{"WarningsAndErrors", LogLevel::Warning, "warning: a warning\nerror: an error\n"},
                    EchoCase{"ErrorsOnly", LogLevel::Error, "error: an error\n"}),
    [](const testing::TestParamInfo<EchoCase>& info) { return std::string(info.param.name); });

TEST(ConsoleLogLevel, WarningsForPlayersAndEveryLineWhenVerboseOrInDevelopment) {
    struct Case {
        bool verbose;
        bool development;
        LogLevel least;
    };
    // Either flag alone is enough for `Info`.
    for (const Case& c : {Case{false, false, LogLevel::Warning}, Case{true, false, LogLevel::Info},
                          Case{false, true, LogLevel::Info}, Case{true, true, LogLevel::Info}}) {
        platform::RunOptions options;
        options.verbose = c.verbose;
        options.development = c.development;
        EXPECT_EQ(platform::ConsoleLogLevel(options), c.least) << "verbose " << c.verbose << ", dev " << c.development;
    }
}

} // namespace
