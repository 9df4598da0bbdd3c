#pragma once
// The head of the player's body: a jump stops rising as soon as the head
// touches something (its trigger volume) or comes within `minHit` of a
// ceiling (a ray straight up).

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class JumpDetector : public engine::Component {
public:
    float minHit = 0.5f;
    int skip1n2 = -3;  // every layer but TransparentFX

    static void Reflect(engine::Fields<JumpDetector>& f) {
        f("minHit", &JumpDetector::minHit)("skip1n2", &JumpDetector::skip1n2);
    }

    void OnTriggerStay(engine::Collider& other) override;

protected:
    void Update() override;
};
