#pragma once
// One voice rendered on its own, from its own start.

#include "sfx/recipe.h"

#include <vector>

namespace sfx {

// How long the gate stays open: the voice's length, or its attack and decay.
double GateSeconds(const Voice& voice);
// Until the release and the tail of the voice's own effects have died away.
double VoiceSeconds(const Voice& voice);

// Mono samples at `rate`, with the voice's gain and effects applied (pan is
// the mixer's business).
std::vector<double> RenderVoice(const Voice& voice, int rate);

}  // namespace sfx
