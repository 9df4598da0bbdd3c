// Two copies of the game started at the same moment on a new data folder:
// both must end up on the one store file, with no error and nothing lost.

#include "platform/prefs/prefs.h"

#include "platform/log/log.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace engine {
namespace {

// One copy: opens the store, writes its own key and tells how it went.
int RunCopy(const std::filesystem::path& dir, int copy) {
    log::SetConsoleEnabled(false);
    log::Capture capture;
    Prefs prefs(dir);
    prefs.SetInt("copy" + std::to_string(copy), copy);
    for (const std::string& error : capture.Errors()) std::fprintf(stderr, "copy %d: %s\n", copy, error.c_str());
    return capture.Errors().empty() && !prefs.File().empty() ? 0 : 1;
}

TEST(PrefsRaceTest, TwoCopiesStartingTogetherShareTheNewStore) {
    log::SetConsoleEnabled(false);
    constexpr int kRounds = 25;
    for (int round = 0; round < kRounds && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        testing::TempDir dir;
        // Both copies wait at the gate; closing it lets them go at once.
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        pid_t copies[2];
        for (int copy = 0; copy < 2; ++copy) {
            copies[copy] = ::fork();
            if (copies[copy] == 0) {
                ::close(gate[1]);
                char ignored;
                if (::read(gate[0], &ignored, 1) != 0) ::_exit(2);
                ::_exit(RunCopy(dir.Path(), copy + 1));
            }
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (const pid_t pid : copies) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy did not get the store";
        }

        log::Capture capture;
        const Prefs prefs(dir.Path());
        EXPECT_EQ(prefs.GetInt("copy1"), 1);
        EXPECT_EQ(prefs.GetInt("copy2"), 2);
        EXPECT_TRUE(capture.Errors().empty());
    }
    log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
