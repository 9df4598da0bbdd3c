#pragma once
// An entrance effect played whenever its element is enabled: a fade in, a
// fade in and out (optionally switching the element off after), a grow from
// a smaller scale, a move from a start position, or a move of the anchored
// position. Several may be on at once.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace NewMenu {

class CustomAnimation : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::RectTransform> rt;
    bool fadeEnable = false;
    float fadeDuration = 0.6f;
    bool fadeInOutEnable = false;
    float fadeInOutDuration = 0.6f;
    float fadeOutWait = 0.6f;
    bool fadeInDisable = false;
    bool scaleEnable = false;
    float scaleDuration = 0.6f;
    float scaleFromPercent = 0;
    bool moveEnable = false;
    float moveDuration = 0.6f;
    engine::Vec3 positionStart;
    engine::Vec3 positionEnd;
    bool anchoredEnable = false;
    float anchoredMoveDuration = 0.6f;
    engine::Vec3 anchoredPositionStart;
    engine::Vec3 anchoredPositionEnd;

    static void Reflect(engine::Fields<CustomAnimation>& f);

    void SetStartPosition();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void FadeInOut();
};

}  // namespace NewMenu
