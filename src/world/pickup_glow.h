#pragma once
// The screen flash of a pickup. It lands with the pickups; the scene already
// holds its one instance.

#include "core/component_singleton.h"

class PickupGlow : public ComponentSingleton<PickupGlow> {};
