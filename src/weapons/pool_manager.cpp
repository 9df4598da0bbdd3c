/*
 * Makes PoolManager known to the type registry under its own name.
 */
#include "weapons/pool_manager.h"

void RegisterPoolTypes() { engine::TypeRegistry::Register<PoolManager>("PoolManager"); }
