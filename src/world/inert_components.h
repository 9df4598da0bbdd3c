#pragma once
// Components that older levels still carry but that do nothing in play:
// they are read so that those levels load without errors.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <string>

class AchieveTrigger : public engine::Component {
public:
    std::string AchieveName;
    static void Reflect(engine::Fields<AchieveTrigger>& f) { f("AchieveName", &AchieveTrigger::AchieveName); }
};

class ActivateTrigger : public engine::Component {};

class TweenRotator : public engine::Component {
public:
    float duration = 2;
    float durationMove = 2;
    float startYposition = 0;
    static void Reflect(engine::Fields<TweenRotator>& f) {
        f("duration", &TweenRotator::duration)("durationMove", &TweenRotator::durationMove);
    }
    void Rotate() {}
    void UpMove() {}

protected:
    void OnEnable() override { startYposition = transform().position().y; }
};
