#pragma once
// Interstitial and rewarded advertisements and their rewards. They land with
// the ads issue; the scene already holds its one instance.

#include "core/component_singleton.h"

class AdsManager : public ComponentSingleton<AdsManager> {};
