/*
 * Stamps log lines with the seconds since start and prints them through one of two spdlog loggers,
 * info to stdout and errors to stderr. The bare text also goes to every registered Capture. A
 * Capture joins the shared list when constructed and leaves it when destroyed, so it holds just
 * the lines written in between.
 */
#include "platform/log/log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace engine::log {
namespace {

using Clock = std::chrono::steady_clock;

// A function-local static is set on first use, so a line logged by another file's static
// initialiser still finds a start time.
Clock::time_point Start() {
    static const Clock::time_point start = Clock::now();
    return start;
}
// Read once while the program starts, so the clock does not wait for the first line.
[[maybe_unused]] const Clock::time_point kStarted = Start();

struct Channels {
    std::shared_ptr<spdlog::logger> info;
    std::shared_ptr<spdlog::logger> error;
    bool console = true;
    // Worker threads log too (the map generator): captures are filled under this.
    std::mutex mutex;
    // Not owned: each Capture enters and removes its own pointer.
    std::vector<Capture*> captures;

    Channels() {
        info = std::make_shared<spdlog::logger>("info", std::make_shared<spdlog::sinks::stdout_sink_mt>());
        error = std::make_shared<spdlog::logger>("error", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        // Message only, since Write adds its own stamp.
        info->set_pattern("%v");
        error->set_pattern("%v");
    }
};

Channels& Get() {
    static Channels channels;
    return channels;
}

}  // namespace

void Write(Channel channel, std::string_view line) {
    Channels& c = Get();
    if (c.console) {
        // At 12.3456 seconds the line begins "[  12.346] ".
        const std::string stamped = fmt::format("[{:8.3f}] {}", SecondsSinceStart(), line);
        if (channel == Channel::Info) {
            c.info->info(stamped);
        } else {
            c.error->error(stamped);
        }
    }
    // Outside the console check, so captures still fill when the console is off.
    std::lock_guard lock(c.mutex);
    for (Capture* capture : c.captures) {
        capture->lines_.push_back({channel, std::string(line)});
    }
}

void SetConsoleEnabled(bool enabled) { Get().console = enabled; }

double SecondsSinceStart() { return std::chrono::duration<double>(Clock::now() - Start()).count(); }

Capture::Capture() {
    std::lock_guard lock(Get().mutex);
    Get().captures.push_back(this);
}

Capture::~Capture() {
    std::lock_guard lock(Get().mutex);
    auto& list = Get().captures;
    // Without this, Write would append to a destroyed object.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<std::string> Capture::Errors() const {
    std::vector<std::string> out;
    for (const Line& l : lines_) {
        if (l.channel == Channel::Error) out.push_back(l.text);
    }
    return out;
}

std::vector<std::string> Capture::Infos() const {
    std::vector<std::string> out;
    for (const Line& l : lines_) {
        if (l.channel == Channel::Info) out.push_back(l.text);
    }
    return out;
}

bool Capture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: "a" in the line "banana" adds one. An empty text matches every
// line.
size_t Capture::Count(std::string_view text) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

}  // namespace engine::log
