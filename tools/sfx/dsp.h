#pragma once
// The building blocks the synthesiser is made of, each one sample at a time.

#include "platform/math/random.h"
#include "sfx/recipe.h"

#include <cstdint>
#include <numbers>

namespace sfx {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// ln(1000): an exponential segment of this rate per second falls 60 dB.
constexpr double kSixtyDb = 6.907755278982137;

// One cycle of `wave` at `phase` in [0, 1). `step` is the phase advance per
// sample; saw and square use it to round off their jumps (PolyBLEP), which
// keeps high notes from aliasing into noise.
double Oscillator(Wave wave, double phase, double step, double duty);

// Seeded white, pink (Kellet's filter) or brown (leaky integrator) noise,
// all roughly within [-1, 1].
class Noise {
public:
    Noise(NoiseColor color, uint64_t seed) : color_(color), rng_(seed) {}
    double Next();

private:
    NoiseColor color_;
    engine::Rng rng_;
    double b_[7] = {};
};

// The envelope's level `t` seconds into a voice whose gate lasts `gate`.
double EnvelopeLevel(const Envelope& env, double gate, double t);

// The factor a sweep has reached after `t` seconds (`span` when its own time is 0).
double SweepFactor(const Sweep& sweep, double span, double t);

// Second-order section from the RBJ cookbook; band pass has 0 dB at its peak.
class Biquad {
public:
    void Set(FilterKind kind, double cutoff, double q, double rate);
    double Process(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePole {
public:
    void Set(FilterKind kind, double cutoff, double rate);
    double Process(double x);

private:
    FilterKind kind_ = FilterKind::Lowpass;
    double a_ = 1, y_ = 0;
};

}  // namespace sfx
