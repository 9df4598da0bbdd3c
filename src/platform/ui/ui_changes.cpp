/*
 * Passes a component's change on to its world's UiSystem.
 */
#include "platform/ui/ui_changes.h"

#include "platform/ui/ui_system.h"

namespace engine {

void MarkUiChanged(const Component& c) {
    if (auto* ui = c.world().GetSystem<UiSystem>()) ui->MarkChanged();
}

}  // namespace engine
