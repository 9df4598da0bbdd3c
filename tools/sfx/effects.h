#pragma once
// The effect chain a voice or a whole clip passes through.

#include "sfx/recipe.h"

#include <vector>

namespace sfx {

// Runs `fx` in order over one channel of samples in place. Sweeps with no
// time of their own span `span` seconds. `channel` (0 left, 1 right) gives
// the reverb slightly different rooms per side, which is its stereo width.
void ApplyEffects(const std::vector<Effect>& fx, std::vector<double>& samples, int rate, double span,
                  int channel = 0);

// How long the chain keeps sounding after its input stops.
double TailSeconds(const std::vector<Effect>& fx);

}  // namespace sfx
