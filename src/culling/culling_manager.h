#pragma once
// Named level sections switched on and off by trigger volumes. The sections
// land with the culling issue; the scene already holds its one instance.

#include "core/component_singleton.h"

class CullingManager : public ComponentSingleton<CullingManager> {};
