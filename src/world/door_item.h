#pragma once
// A door: a level unit whose panel slides up and down between the heights
// of two marker objects. Its unit state is the door's: "Close", "Opening",
// "Open", "Closing" (saved and restored with the unit). A move takes
// OpenSpeed seconds however far the panel has to go, and reversing a move
// starts a full one from where the panel is; "Open" and "Close" snap.
// Creating the unit (a switch pressed, any unit's wiring) opens the door.

#include "persistence/mono_unit.h"
#include "platform/tween/tween.h"

class Door_Item : public MonoUnit {
public:
    float OpenSpeed = 4;  // seconds per move
    engine::Ref<engine::GameObject> DoorPlane;
    engine::Tween moveTween;
    engine::Ref<engine::GameObject> OpenPoint, ClosePoint;

    static void Reflect(engine::Fields<Door_Item>& f) {
        MonoUnit::Reflect(f);
        f("OpenSpeed", &Door_Item::OpenSpeed)("DoorPlane", &Door_Item::DoorPlane);
        f("OpenPoint", &Door_Item::OpenPoint)("ClosePoint", &Door_Item::ClosePoint);
    }

    void SetState(const std::string& state) override;
    bool IsOpenOrOpening() const { return State == "Open" || State == "Opening"; }
    // Slides open with "OpenDoor" where it stands, unless open or opening.
    void OpenWithSound();
    void TestOpen() { SetState("Open"); }
    void TestClose() { SetState("Close"); }

protected:
    void Awake() override { OnCreateAction = [this] { OpenWithSound(); }; }

private:
    // The panel's place at the height of `point`, or null when the door is not wired.
    std::optional<engine::Vec3> PanelAt(const engine::Ref<engine::GameObject>& point) const;
    void Slide(const engine::Ref<engine::GameObject>& point, const char* then);
};
