/*
 * Computes the single samples and gain values a sound is built from: waveforms, noise, envelope
 * levels, sweep factors and filters. The oscillator, envelope and sweep functions are pure and
 * take phase or time from the caller. Noise, Biquad and OnePole carry state from one sample to the
 * next, so their samples must be taken in order. Setting a filter again leaves its signal history
 * alone, which lets the cutoff move in the middle of a sound.
 */
#include "sfx/dsp.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

// The residual a band-limited step leaves next to a jump at phase 0.
double PolyBlep(double t, double dt) {
    // Just after the jump the residual climbs from -1 to 0, and just before it from 0 to 1.
    // Subtracted from a saw, it brings both sides of the jump to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) { return phase - std::floor(phase); }

// An exponential move from 1 to 0 over x in [0, 1] that lands exactly on 0
// (plain exp(-k x) would stop at -60 dB and click).
double ExpFall(double x) {
    constexpr double kFloor = 0.001;
    return (std::exp(-kSixtyDb * x) - kFloor) / (1.0 - kFloor);
}

double Fall(Curve curve, double x) { return curve == Curve::Linear ? 1.0 - x : ExpFall(x); }

}  // namespace

double Oscillator(Wave wave, double phase, double step, double duty) {
    const double p = Wrap(phase);
    // The absolute value allows for a phase that runs backwards. Half a cycle at most keeps the
    // zones before and after a jump from overlapping.
    const double dt = std::clamp(std::abs(step), 1e-9, 0.5);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Saw:
            return 2.0 * p - 1.0 - PolyBlep(p, dt);
        case Wave::Square: {
            double s = p < duty ? 1.0 : -1.0;
            s += PolyBlep(p, dt) - PolyBlep(Wrap(p - duty), dt);
            // A duty of 0.25 averages -0.5, so the two levels become 1.5 and -0.5.
            return s - (2.0 * duty - 1.0);  // no DC for narrow pulses
        }
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(Wrap(p + 0.25) - 0.5);
        case Wave::Noise:
            break;
    }
    return 0.0;
}

double Noise::Next() {
    const double white = rng_.Value() * 2.0 - 1.0;
    switch (color_) {
        case NoiseColor::White:
            return white;
        case NoiseColor::Pink: {
            b_[0] = 0.99886 * b_[0] + white * 0.0555179;
            b_[1] = 0.99332 * b_[1] + white * 0.0750759;
            b_[2] = 0.96900 * b_[2] + white * 0.1538520;
            b_[3] = 0.86650 * b_[3] + white * 0.3104856;
            b_[4] = 0.55000 * b_[4] + white * 0.5329522;
            b_[5] = -0.7616 * b_[5] - white * 0.0168980;
            // b_[6] still holds the previous sample's share here, so it has to be summed before it
            // is replaced.
            const double pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362;
            b_[6] = white * 0.115926;
            return pink * 0.11;
        }
        case NoiseColor::Brown:
            b_[0] = (b_[0] + 0.02 * white) / 1.02;
            return b_[0] * 3.5;
    }
    return white;
}

double EnvelopeLevel(const Envelope& env, double gate, double t) {
    auto held = [&](double u) {
        if (u < env.attack) return u / env.attack;
        u -= env.attack;
        if (u < env.decay) return env.sustain + (1.0 - env.sustain) * Fall(env.curve, u / env.decay);
        return env.sustain;
    };
    if (t < 0.0) return 0.0;
    if (t < gate) return held(t);
    const double r = t - gate;
    if (r >= env.release) return 0.0;
    // The release starts from the level reached at the gate's end. With an attack of 0.1 s and a
    // gate of 0.05 s it falls from 0.5, not from 1, so there is no jump.
    return held(gate) * Fall(env.curve, r / env.release);
}

double SweepFactor(const Sweep& sweep, double span, double t) {
    const double time = sweep.time > 0.0 ? sweep.time : span;
    const double x = time > 0.0 ? std::clamp(t / time, 0.0, 1.0) : 1.0;
    // Halfway to a ratio of 4, the linear curve gives 2.5 and the exponential one 2, an equal
    // musical interval in equal time.
    return sweep.curve == Curve::Linear ? 1.0 + (sweep.ratio - 1.0) * x : std::pow(sweep.ratio, x);
}

void Biquad::Set(FilterKind kind, double cutoff, double q, double rate) {
    const double w0 = kTwoPi * std::clamp(cutoff, 10.0, rate * 0.49) / rate;
    const double cs = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (kind) {
        case FilterKind::Lowpass:
            b0_ = b2_ = (1.0 - cs) / 2.0 / a0;
            b1_ = (1.0 - cs) / a0;
            break;
        case FilterKind::Highpass:
            b0_ = b2_ = (1.0 + cs) / 2.0 / a0;
            b1_ = -(1.0 + cs) / a0;
            break;
        case FilterKind::Bandpass:
            b0_ = alpha / a0;
            b1_ = 0.0;
            b2_ = -alpha / a0;
            break;
    }
    a1_ = -2.0 * cs / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be shifted along before the newer one overwrites it.
    x2_ = x1_, x1_ = x;
    y2_ = y1_, y1_ = y;
    return y;
}

void OnePole::Set(FilterKind kind, double cutoff, double rate) {
    kind_ = kind;
    a_ = 1.0 - std::exp(-kTwoPi * cutoff / rate);
}

double OnePole::Process(double x) {
    y_ += a_ * (x - y_);
    return kind_ == FilterKind::Highpass ? x - y_ : y_;
}

}  // namespace sfx
