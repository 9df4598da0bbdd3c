/*
 * Runs a chain of effects over one channel of samples in place, and works out how long the chain
 * rings on. ApplyEffects passes each effect to the Run overload for its type, so an effect hears
 * the output of those before it. Filter history and delay lines are local to a Run, so a signal
 * has to be given whole, not in pieces. The buffer never grows: room for the tail must already be
 * at its end.
 */
#include "sfx/effects.h"

#include "sfx/dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sfx {
namespace {

using Samples = std::vector<double>;

// Cutoffs move in steps this many samples apart; finer is inaudible.
constexpr size_t kSweepBlock = 16;

void Run(const Filter& f, Samples& s, int rate, double span) {
    Biquad biquad;
    OnePole onePole;
    auto set = [&](double cutoff) {
        if (f.poles == 1) {
            onePole.Set(f.kind, cutoff, rate);
        } else {
            biquad.Set(f.kind, cutoff, f.q, rate);
        }
    };
    set(f.cutoff);
    for (size_t i = 0; i < s.size(); ++i) {
        // Only the coefficients change here; the filter's history carries on, so the sound does
        // not break at a block's edge.
        if (f.sweep && i % kSweepBlock == 0) set(f.cutoff * SweepFactor(*f.sweep, span, static_cast<double>(i) / rate));
        s[i] = f.poles == 1 ? onePole.Process(s[i]) : biquad.Process(s[i]);
    }
}

void Run(const Drive& d, Samples& s) {
    // Keeps an input of 1 at 1 while quieter samples are lifted: with an amount of 2, 0.1 becomes
    // about 0.2. An amount of 0 would divide by zero.
    const double norm = 1.0 / std::tanh(d.amount);
    for (double& x : s) x = std::tanh(d.amount * x) * norm;
}

// Levels are counted over the signal's own range: a voice's level means
// nothing until the clip is normalised, so full scale would be arbitrary.
void Run(const Crush& c, Samples& s, int rate) {
    double peak = 0.0;
    for (double x : s) peak = std::max(peak, std::abs(x));
    if (peak == 0.0) return;
    // The steps on each side of zero: 8 bits give 128.
    const double levels = std::ldexp(1.0, c.bits - 1);
    const double hold = c.rate > 0.0 ? c.rate / rate : 1.0;
    // Starting at 1 makes the first sample get captured instead of the initial 0.
    double phase = 1.0;
    double held = 0.0;
    for (double& x : s) {
        phase += hold;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = std::round(x / peak * levels) / levels * peak;
        }
        x = held;
    }
}

void Run(const Echo& e, Samples& s, int rate) {
    const size_t delay = std::max<size_t>(1, static_cast<size_t>(std::lround(e.delay * rate)));
    Samples line(delay, 0.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double& slot = line[i % delay];
        // The slot was written one delay ago and must be read before this sample replaces it.
        const double wet = slot;
        slot = s[i] + e.feedback * wet;
        s[i] += e.mix * wet;
    }
}

class Comb {
public:
    Comb(size_t length, double feedback, double damping)
        : line_(length, 0.0), feedback_(feedback), damping_(damping) {}
    double Process(double x) {
        double& slot = line_[at_];
        const double out = slot;
        // A low pass inside the loop, so high tones die sooner. Damping of 0 feeds back the plain
        // output, and 1 feeds back nothing.
        low_ = out * (1.0 - damping_) + low_ * damping_;
        slot = x + low_ * feedback_;
        at_ = (at_ + 1) % line_.size();
        return out;
    }

private:
    Samples line_;
    double feedback_, damping_;
    double low_ = 0.0;
    size_t at_ = 0;
};

class Allpass {
public:
    explicit Allpass(size_t length) : line_(length, 0.0) {}
    double Process(double x) {
        double& slot = line_[at_];
        const double delayed = slot;
        slot = x + delayed * 0.5;
        at_ = (at_ + 1) % line_.size();
        return delayed - x;
    }

private:
    Samples line_;
    size_t at_ = 0;
};

void Run(const Reverb& r, Samples& s, int rate, int channel) {
    // Freeverb's mutually prime lengths at 44.1 kHz, right side a little longer.
    static constexpr std::array<int, 6> kCombs = {1116, 1188, 1277, 1356, 1422, 1557};
    static constexpr std::array<int, 2> kAllpasses = {556, 441};
    // The lengths are for 44100 Hz, so they scale with the rate. A size of 0.5 gives 0.9 there,
    // turning 1116 samples into 1004.
    const double scale = (0.3 + 1.2 * r.size) * rate / 44100.0;
    const int spread = channel == 0 ? 0 : 23;
    std::vector<Comb> combs;
    double inputGain = 0.0;
    for (int length : kCombs) {
        const auto n = static_cast<size_t>(std::max(1.0, std::round((length + spread) * scale)));
        // Longer combs go round less often and so lose more on each pass, which makes all of them
        // fall 60 dB in the same decay time.
        const double feedback = std::exp(-kSixtyDb * static_cast<double>(n) / (r.decay * rate));
        combs.emplace_back(n, feedback, r.damping);
        inputGain += 1.0 - feedback * feedback;
    }
    // Scaled so the tail carries about the energy of the dry sound.
    inputGain = std::sqrt(inputGain / static_cast<double>(kCombs.size())) / std::sqrt(double(kCombs.size()));
    std::vector<Allpass> allpasses;
    for (int length : kAllpasses)
        allpasses.emplace_back(static_cast<size_t>(std::max(1.0, std::round((length + spread) * scale))));
    for (double& x : s) {
        double wet = 0.0;
        for (Comb& comb : combs) wet += comb.Process(x * inputGain);
        for (Allpass& allpass : allpasses) wet = allpass.Process(wet);
        x += r.mix * wet;
    }
}

}  // namespace

void ApplyEffects(const std::vector<Effect>& fx, std::vector<double>& samples, int rate, double span, int channel) {
    for (const Effect& effect : fx) {
        std::visit(
            [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, Filter>) Run(e, samples, rate, span);
                if constexpr (std::is_same_v<E, Drive>) Run(e, samples);
                if constexpr (std::is_same_v<E, Crush>) Run(e, samples, rate);
                if constexpr (std::is_same_v<E, Echo>) Run(e, samples, rate);
                if constexpr (std::is_same_v<E, Reverb>) Run(e, samples, rate, channel);
            },
            effect);
    }
}

double TailSeconds(const std::vector<Effect>& fx) {
    double tail = 0.0;
    for (const Effect& effect : fx) {
        if (const auto* echo = std::get_if<Echo>(&effect)) {
            // Counts the repeats until the echo is 60 dB down. A delay of 0.25 s with feedback 0.5
            // needs about 9.97, rounded up with one extra to 11, or 2.75 s. Feedback of 1 would
            // divide by zero; the recipe reader stops at 0.95.
            const double repeats = echo->feedback > 0.0 ? std::log(0.001) / std::log(echo->feedback) : 1.0;
            tail += std::min(10.0, echo->delay * std::ceil(repeats + 1.0));
        } else if (const auto* reverb = std::get_if<Reverb>(&effect)) {
            tail += reverb->decay;
        }
    }
    return tail;
}

}  // namespace sfx
