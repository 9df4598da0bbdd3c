#pragma once
// Music as voices: every note of every pattern in the sequence becomes a copy
// of its instrument's voice, placed and pitched.

#include "sfx/recipe.h"

#include <vector>

namespace sfx {

// The music's length in seconds: one pass of the sequence.
double MusicSeconds(const Music& music);

std::vector<Voice> ExpandMusic(const Music& music);

}  // namespace sfx
