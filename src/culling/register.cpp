/*
 * Registers the culling components by name; CullingTrigger itself is left out, being abstract and
 * so impossible to create.
 */
#include "culling/register.h"

#include "core/registrar.h"
#include "culling/culling_manager.h"
#include "culling/culling_triggers.h"
#include "culling/layer_clip.h"

void RegisterCulling(Registrar& r) {
    r.Type<CullingManager>("CullingManager");
    r.Type<EnableCustomCullingTrigger>("EnableCustomCullingTrigger");
    r.Type<DisableCustomCullingTrigger>("DisableCustomCullingTrigger");
    r.Type<LayerClip>("LayerClip");
}
