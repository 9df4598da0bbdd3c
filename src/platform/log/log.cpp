#include "platform/log/log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine::log {
namespace {

struct Channels {
    std::shared_ptr<spdlog::logger> info;
    std::shared_ptr<spdlog::logger> error;
    bool console = true;
    // Worker threads log too (the map generator): captures are filled under this.
    std::mutex mutex;
    std::vector<Capture*> captures;

    Channels() {
        info = std::make_shared<spdlog::logger>("info", std::make_shared<spdlog::sinks::stdout_sink_mt>());
        error = std::make_shared<spdlog::logger>("error", std::make_shared<spdlog::sinks::stderr_sink_mt>());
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
        if (channel == Channel::Info) {
            c.info->info(line);
        } else {
            c.error->error(line);
        }
    }
    std::lock_guard lock(c.mutex);
    for (Capture* capture : c.captures) {
        capture->lines_.push_back({channel, std::string(line)});
    }
}

void SetConsoleEnabled(bool enabled) { Get().console = enabled; }

Capture::Capture() {
    std::lock_guard lock(Get().mutex);
    Get().captures.push_back(this);
}

Capture::~Capture() {
    std::lock_guard lock(Get().mutex);
    auto& list = Get().captures;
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

size_t Capture::Count(std::string_view text) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

}  // namespace engine::log
