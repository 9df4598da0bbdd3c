#pragma once
// Builds save documents and reads and writes the slots. The slots land with
// the save issue; the scene already holds its one instance.

#include "core/component_singleton.h"

class SaveManager : public ComponentSingleton<SaveManager> {};
