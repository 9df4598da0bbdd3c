// A writer process is killed at random moments; every time, the store must
// open cleanly and each key must hold a value that was really written, no
// older than the last write the writer saw complete.

#include "platform/prefs/prefs.h"

#include "platform/log/log.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace engine {
namespace {

// Round n writes these; strings grow to several pages and start over.
std::string TextFor(int n, char fill) { return std::to_string(n) + ":" + std::string(n % 2000 * 16, fill); }

// The round a stored text came from, if it is one that some round wrote.
std::optional<int> RoundOfText(const std::string& text, char fill) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc{} || end == text.data() + text.size() || *end != ':') return std::nullopt;
    return text == TextFor(n, fill) ? std::optional<int>(n) : std::nullopt;
}

std::optional<int> RoundOfHalf(float half) {
    const float twice = half * 2;
    return twice == std::floor(twice) ? std::optional<int>(static_cast<int>(twice)) : std::nullopt;
}

[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int reportFd) {
    log::SetConsoleEnabled(false);
    Prefs prefs(dir);
    // The stored round may be unfinished, so it is written again.
    for (int n = std::max(1, prefs.GetInt("round"));; ++n) {
        prefs.SetString("text.a", TextFor(n, 'a'));
        prefs.SetFloat("half", static_cast<float>(n) * 0.5f);
        prefs.SetInt("round", n);
        prefs.SetString("text.b", TextFor(n, 'b'));
        // Every write of round n has returned.
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(3);
    }
}

// A writer process that reports each finished round through a pipe. It is
// killed at the latest when this goes out of scope, so a failed assertion
// leaves nothing running.
class Writer {
public:
    explicit Writer(const std::filesystem::path& dir) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            WriteUntilKilled(dir, fds[1]);
        }
        ::close(fds[1]);
        reports_ = fds[0];
    }
    ~Writer() {
        Kill();
        if (reports_ >= 0) ::close(reports_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool Started() const { return pid_ > 0 && reports_ >= 0; }

    // Waits for the next finished round; nothing if the writer died.
    std::optional<int> NextRound() {
        int n = 0;
        return ::read(reports_, &n, sizeof n) == sizeof n ? std::optional<int>(n) : std::nullopt;
    }

    // True when the writer was still writing, i.e. died of this kill.
    bool Kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // After Kill(): the last round reported, or `previous` if none was.
    std::optional<int> LastRound(std::optional<int> previous) {
        while (const auto n = NextRound()) previous = n;
        return previous;
    }

private:
    pid_t pid_ = -1;
    int reports_ = -1;
};

TEST(PrefsCrashTest, EveryKeyHoldsAWrittenValueAfterSigkill) {
    log::SetConsoleEnabled(false);
    testing::TempDir dir;
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> lifetimeUs(500, 40'000);
    std::optional<int> finished;  // the last round known to be complete

    constexpr int kKills = 30;
    for (int i = 0; i < kKills && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("kill " + std::to_string(i + 1));
        Writer writer(dir.Path());
        ASSERT_TRUE(writer.Started());
        // The first writer finishes a round before its kill, so every check
        // has a floor.
        if (!finished) {
            finished = writer.NextRound();
            ASSERT_TRUE(finished) << "the writer failed";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(lifetimeUs(random)));
        ASSERT_TRUE(writer.Kill()) << "the writer stopped by itself";
        finished = writer.LastRound(finished);

        log::Capture capture;
        const Prefs prefs(dir.Path());
        // A key holds the round that finished or the one that was under way.
        const auto expectRound = [&](const char* key, std::optional<int> round) {
            ASSERT_TRUE(round) << key << " holds a value no round wrote";
            EXPECT_TRUE(*round == *finished || *round == *finished + 1)
                << key << " holds round " << *round << ", last finished " << *finished;
        };
        expectRound("round", prefs.GetInt("round"));
        expectRound("half", RoundOfHalf(prefs.GetFloat("half")));
        expectRound("text.a", RoundOfText(prefs.GetString("text.a"), 'a'));
        expectRound("text.b", RoundOfText(prefs.GetString("text.b"), 'b'));
        // Opening runs the integrity check; any problem would be logged.
        EXPECT_TRUE(capture.Errors().empty()) << capture.Errors()[0];
    }
    RecordProperty("rounds", finished.value_or(0));
    log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
