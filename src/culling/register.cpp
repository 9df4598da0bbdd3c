#include "culling/register.h"

#include "culling/culling_manager.h"

void RegisterCullingTypes() { engine::TypeRegistry::Register<CullingManager>("CullingManager"); }
