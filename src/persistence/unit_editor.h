#pragma once
// Knows every live level unit by id and runs the timed autosave. The units
// land with their own issue; the scene already holds its one instance.

#include "core/component_singleton.h"

class UnitEditor : public ComponentSingleton<UnitEditor> {};
