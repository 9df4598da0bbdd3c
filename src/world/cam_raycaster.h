#pragma once
// The use ray from the player's camera, 2.5 units long. It shows the hint
// of what the player looks at (an InfoAboutObject; a switch only until it
// is pressed, and again while one of its doors is closed), and on a press
// of use it buys from a station or presses a switch, which creates every
// unit its OnCreate list names: a door opens, a trigger arms, a monster
// wakes. The hint stays while the ray rests on informative objects.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class DigitalSwitch;

class CamRaycaster : public engine::Component {
public:
    static constexpr float kReach = 2.5f;

    engine::Ref<engine::GameObject> spawnedObject;  // the hint on screen
    engine::Ref<engine::GameObject> collider;       // what the hint is about
    bool spawned = false;

    static void Reflect(engine::Fields<CamRaycaster>&) {}

protected:
    void Update() override;
    void OnDestroy() override { HideHint(); }

private:
    // Whether the use button or key went down this frame.
    static bool UsePressed();
    // Not pressed yet, or a closed door among the switch's list.
    static bool HasWork(const DigitalSwitch& s);
    void ShowHint(engine::GameObject& about, const std::string& key);
    void HideHint();
    void Press(DigitalSwitch& s);
};
