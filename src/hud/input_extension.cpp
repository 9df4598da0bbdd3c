/*
 * Converts a point to UI coordinates, asks the world's UI system what lies there, and reports
 * whether that blocks the pointer.
 */
#include "hud/input_extension.h"

#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

bool InputExtension::Raycast(engine::Vec2 position, std::string_view filterPrefix) {
    const engine::UiSystem* ui = engine::World::Current().GetSystem<engine::UiSystem>();
    const engine::GameObject* hit = ui ? ui->Raycast(engine::UiSystem::ScreenToUi(position)) : nullptr;
    // No UI system or no hit gives false; so does an empty prefix, which every name starts with.
    return hit && !hit->name().starts_with(filterPrefix);
}
