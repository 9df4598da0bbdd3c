/*
 * Drops the slots' click listeners on disable; SlotMenuState::OnStart binds them anew.
 */
#include "menus/slot_panels.h"

#include "platform/ui/button.h"

void LoadGamePanel::OnDisable() {
    for (auto& slot : Slots) {
        if (slot) slot->onClick.Clear();
    }
}
