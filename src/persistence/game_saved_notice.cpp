/*
 * Shows and later hides the notice, fetching the link again after the wait because it may have
 * changed.
 */
#include "persistence/game_saved_notice.h"

#include "persistence/game_link.h"

engine::Routine GameSavedNotice(engine::Vec3 soundAt) {
    GameLink::Get().ShowMessage("GAME SAVED", GameLink::MessageType::Top);
    GameLink::Get().PlaySound("PickupImmortal", soundAt, 3);
    co_await engine::WaitForSeconds(2);
    GameLink::Get().HideMessage();
}
