#pragma once
// What is wrong with a level, each on the error channel as
// "<file>: <place>: <what>", and whether anything was.

#include "platform/log/log.h"

#include <string>

namespace levelbuild {

class Problems {
public:
    explicit Problems(std::string file) : file_(std::move(file)) {}

    void At(const std::string& place, const std::string& what) {
        engine::log::Error("{}: {}: {}", file_, place, what);
        ++count_;
    }
    bool none() const { return count_ == 0; }
    const std::string& file() const { return file_; }

private:
    std::string file_;
    int count_ = 0;
};

}  // namespace levelbuild
