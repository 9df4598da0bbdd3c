#pragma once
// The volume in front of a door. The player or a monster entering opens
// the door, if it needs no key or the player holds the one it needs (one
// key is tested: red before blue before yellow); the player without it is
// told which key, once per entry. While somebody stays inside the door
// stays open; a second after the last of them left it starts to close.
// A door opened otherwise (a switch, a unit's wiring) is left open.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "world/feedback/info_trigger_message.h"

class Door_Item;

class DoorTrigger : public engine::Component {
public:
    bool RedKeyNeed = false, BlueKeyNeed = false, YellowKeyNeed = false;
    InfoTriggerMessage triggerMessage;
    engine::Ref<Door_Item> door;
    float DoorWaiting = 100;   // the hold while somebody is inside
    float SomebodyInDoor = 0;  // counted down by 100 a second
    bool openedHere = false;   // this volume opened the door, so it closes it

    static void Reflect(engine::Fields<DoorTrigger>& f);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Update() override;

private:
    // The key's word for its message, or null when no key is needed or the player holds it.
    const char* MissingKey() const;
    void PlayDoorSound(const char* name) const;
};
