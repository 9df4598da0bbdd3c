/*
 * Maps linear progress to eased progress. Most families are written once as an "in" curve, a small
 * lambda in Evaluate, and the Out and InOut helpers derive the other two forms from it. Bounce
 * goes the other way: OutBounce is the written form and the "in" curve is its mirror image.
 */
#include "platform/tween/ease.h"

#include "platform/math/vec.h"

#include <cmath>

namespace engine {
namespace {

// Four parabolas that meet at 1. Because n equals d * d, the first reaches 1 at t = 1/d; the
// second is centred on 1.5/d, where it dips to 0.75, and is back at 1 at 2/d.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Builds in/out/in-out from one "in" curve.
template <class F>
float Out(F in, float t) { return 1 - in(1 - t); }
// For the quad curve, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875,
// so the halves mirror each other around 0.5.
template <class F>
float InOut(F in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    if (t == 0 || t == 1) return t;  // every curve starts at 0 and ends at 1 exactly
    auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    auto quad = [](float x) { return x * x; };
    auto cubic = [](float x) { return x * x * x; };
    auto quart = [](float x) { return x * x * x * x; };
    auto quint = [](float x) { return x * x * x * x * x; };
    // The power alone would give 2^-10 at 0, so zero is handled apart.
    auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
    auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
    // The coefficients differ by 1, so the curve ends at 1. It first dips below zero: x = 0.5
    // gives about -0.088.
    auto back = [](float x) {
        constexpr float c1 = 1.70158f, c3 = c1 + 1;
        return c3 * x * x * x - c1 * x * x;
    };
    auto elastic = [](float x) {
        constexpr float c4 = 2 * kPi / 3;
        return x <= 0 ? 0.0f : x >= 1 ? 1.0f : -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * c4);
    };
    auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return sine(t);
        case Ease::OutSine: return Out(sine, t);
        case Ease::InOutSine: return InOut(sine, t);
        case Ease::InQuad: return quad(t);
        case Ease::OutQuad: return Out(quad, t);
        case Ease::InOutQuad: return InOut(quad, t);
        case Ease::InCubic: return cubic(t);
        case Ease::OutCubic: return Out(cubic, t);
        case Ease::InOutCubic: return InOut(cubic, t);
        case Ease::InQuart: return quart(t);
        case Ease::OutQuart: return Out(quart, t);
        case Ease::InOutQuart: return InOut(quart, t);
        case Ease::InQuint: return quint(t);
        case Ease::OutQuint: return Out(quint, t);
        case Ease::InOutQuint: return InOut(quint, t);
        case Ease::InExpo: return expo(t);
        case Ease::OutExpo: return Out(expo, t);
        case Ease::InOutExpo: return InOut(expo, t);
        case Ease::InCirc: return circ(t);
        case Ease::OutCirc: return Out(circ, t);
        case Ease::InOutCirc: return InOut(circ, t);
        case Ease::InBack: return back(t);
        case Ease::OutBack: return Out(back, t);
        case Ease::InOutBack: return InOut(back, t);
        case Ease::InElastic: return elastic(t);
        case Ease::OutElastic: return Out(elastic, t);
        case Ease::InOutElastic: return InOut(elastic, t);
        case Ease::InBounce: return bounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(bounce, t);
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

}  // namespace engine
