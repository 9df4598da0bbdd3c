#pragma once
// The campaign's levels in order and the loaded one. Levels land with the
// level issue; the scene already holds its one instance.

#include "core/component_singleton.h"

class LevelManager : public ComponentSingleton<LevelManager> {};
