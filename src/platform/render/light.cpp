/*
 * Keeps a light registered with the world's RenderSystem while it is enabled; without that system
 * both hooks do nothing.
 */
#include "platform/render/light.h"

#include "platform/render/render_system.h"

namespace engine {

void Light::OnEnable() {
    if (auto* rs = world().GetSystem<RenderSystem>()) rs->Track(this);
}

void Light::OnDisable() {
    if (auto* rs = world().GetSystem<RenderSystem>()) rs->Untrack(this);
}

}  // namespace engine
