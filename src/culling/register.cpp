#include "culling/register.h"

#include "core/registrar.h"
#include "culling/culling_manager.h"

void RegisterCulling(Registrar& r) { r.Type<CullingManager>("CullingManager"); }
