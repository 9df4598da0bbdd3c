#pragma once
// A whole clip: its voices and music mixed, its effects applied, looped
// seamlessly when it loops, and brought to its level.

#include "sfx/recipe.h"

#include <filesystem>
#include <span>
#include <vector>

namespace sfx {

struct Rendered {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, within [-1, 1]

    double Seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

struct Level {
    double peakDb = -300.0;
    double loudnessDb = -300.0;  // RMS of the loudest 50 ms
};

Level Measure(std::span<const float> samples, int channels, int rate);

// Pure and deterministic: the same clip gives the same samples.
Rendered RenderClip(const Clip& clip);

// Writes `<folder>/<clip name>.wav` as 16-bit PCM. A silent clip is refused:
// it would be a recipe mistake. Problems are logged and give false.
bool WriteClip(const Clip& clip, const Rendered& rendered, const std::filesystem::path& folder);

}  // namespace sfx
