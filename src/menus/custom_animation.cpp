/*
 * Starts the chosen entrance effects each time the element is enabled, after Awake has looked up
 * the components they drive. Fade, scale, move and anchored move are independent and may run
 * together, but only one of the two fades does. Each effect first sets its start value, so the
 * element is never seen at its goal beforehand, then hands a tween the way to the end value.
 */
#include "menus/custom_animation.h"

#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"

namespace NewMenu {

void CustomAnimation::Reflect(engine::Fields<CustomAnimation>& f) {
    f("fadeEnable", &CustomAnimation::fadeEnable)("fadeDuration", &CustomAnimation::fadeDuration);
    f("fadeInOutEnable", &CustomAnimation::fadeInOutEnable)("fadeInOutDuration", &CustomAnimation::fadeInOutDuration);
    f("fadeOutWait", &CustomAnimation::fadeOutWait)("fadeInDisable", &CustomAnimation::fadeInDisable);
    f("scaleEnable", &CustomAnimation::scaleEnable)("scaleDuration", &CustomAnimation::scaleDuration);
    f("scaleFromPercent", &CustomAnimation::scaleFromPercent)("moveEnable", &CustomAnimation::moveEnable);
    f("moveDuration", &CustomAnimation::moveDuration)("positionStart", &CustomAnimation::positionStart);
    f("anchoredEnable", &CustomAnimation::anchoredEnable);
    f("anchoredMoveDuration", &CustomAnimation::anchoredMoveDuration);
    f("anchoredPositionStart", &CustomAnimation::anchoredPositionStart);
    f("anchoredPositionEnd", &CustomAnimation::anchoredPositionEnd);
}

void CustomAnimation::Awake() {
    cg = GetComponent<engine::CanvasGroup>();
    rt = GetComponent<engine::RectTransform>();
    // The resting place is taken from the authored position, so it has to be read before OnEnable
    // first moves the element to positionStart.
    positionEnd = gameObject().transform().localPosition();
}

void CustomAnimation::SetStartPosition() { gameObject().transform().SetLocalPosition(positionStart); }

namespace {

engine::Tween Alpha(const engine::Ref<engine::CanvasGroup>& group, float to, float duration) {
    return engine::Tweens::Float(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, to, duration);
}

}  // namespace

void CustomAnimation::OnEnable() {
    engine::Transform& t = gameObject().transform();
    // A missing canvas group costs only the fade; the scale and move effects below still run. With
    // both fade flags set, the plain fade in wins.
    if ((fadeEnable || fadeInOutEnable) && !cg) {
        engine::log::Error("> CustomAnimation '{}': a fade needs a canvas group", gameObject().name());
    } else if (fadeEnable) {
        cg->SetAlpha(0);
        Alpha(cg, 1, fadeDuration);
    } else if (fadeInOutEnable) {
        FadeInOut();
    }
    if (scaleEnable) {
        const engine::Vec3 goal = t.localScale();
        // The percentage is how much is taken off the goal, not the size to start at. With a goal
        // of 2 and 25 percent, the scale starts at 2 - 2 * 0.25 = 1.5; with 0 percent it starts at
        // the goal.
        t.SetLocalScale(goal - goal * (scaleFromPercent / 100));
        engine::Tweens::Scale(t, goal, scaleDuration);
    }
    if (moveEnable) {
        SetStartPosition();
        engine::Tweens::LocalMove(t, positionEnd, moveDuration);
    }
    if (anchoredEnable && rt) {
        engine::Ref<engine::RectTransform> rect = rt;
        const engine::Vec2 from{anchoredPositionStart.x, anchoredPositionStart.y};
        const engine::Vec2 to{anchoredPositionEnd.x, anchoredPositionEnd.y};
        rect->SetAnchoredPosition(from);
        // The tween runs a factor from 0 to 1 and the setter turns it into a position between the
        // two ends. From x 100 to x 300, a factor of 0.5 gives 100 + 200 * 0.5 = 200. The z of the
        // authored values is not used.
        engine::Tweens::Float(
            rect, [] { return 0.f; }, [rect, from, to](float k) { rect->SetAnchoredPosition(from + (to - from) * k); },
            1, anchoredMoveDuration);
    }
}

void CustomAnimation::FadeInOut() {
    // Everything the chain needs is copied into locals, because the callbacks run long after this
    // method returns and must not depend on the component still being there.
    engine::Ref<engine::CanvasGroup> group = cg;
    engine::Ref<engine::GameObject> self(&gameObject());
    const float fade = fadeInOutDuration, hold = fadeOutWait;
    const bool disable = fadeInDisable;
    group->SetAlpha(0);
    Alpha(group, 1, fade).OnComplete([group, self, fade, hold, disable] {
        // The hold is itself a tween: alpha creeps from 1 to 0.99, which the eye does not notice,
        // and its end starts the fade out. With the default durations the three legs take 0.6 +
        // 0.6 + 0.6 = 1.8.
        Alpha(group, 0.99f, hold).OnComplete([group, self, fade, disable] {
            Alpha(group, 0, fade).OnComplete([self, disable] {
                // The element may be gone by the time the last leg ends, hence the test of self.
                if (disable && self) self->SetActive(false);
            });
        });
    });
}

}  // namespace NewMenu
