#pragma once
// Two channels, info and error, as the game's diagnostics expect. Lines go to
// the console through spdlog, stamped with the seconds since the program
// started ("[   1.234] ..."), so a slow start-up or a stall shows in the log;
// and to any active Capture (tests read them) as written, without the stamp.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Channel { Info, Error };

void Write(Channel channel, std::string_view line);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Channel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Channel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Silences the console (tests and benchmarks keep their output readable).
void SetConsoleEnabled(bool enabled);

// The time since the program started, as console lines are stamped with it.
double SecondsSinceStart();

struct Line {
    Channel channel;
    std::string text;
};

// Collects every line written while it lives. Captures nest.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    // True when some line on either channel contains `text`.
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    friend void Write(Channel, std::string_view);
    std::vector<Line> lines_;
};

}  // namespace engine::log
