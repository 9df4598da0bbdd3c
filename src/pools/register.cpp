/*
 * Makes the pool manager's type known to the registrar by name.
 */
#include "pools/register.h"

#include "core/registrar.h"
#include "pools/pool_manager.h"

void RegisterPools(Registrar& r) { r.Type<PoolManager>("PoolManager"); }
