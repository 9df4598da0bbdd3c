#pragma once
// The invulnerability and teleport screen effects. They land with the level
// triggers; the scene already holds its one instance.

#include "core/component_singleton.h"

class GlitchActivator : public ComponentSingleton<GlitchActivator> {};
