/*
 * Synthesizes tones, noise and clicks sample by sample and adds them to what a Signal already
 * holds. Each generator turns its start and length into a span of samples, then scales its source
 * by a gain and an envelope; tones and noise also get tremolo and a closing fade. Pitch and cutoff
 * glides follow progress from 0 to 1 across the span, whereas envelopes follow elapsed seconds.
 * Samples that fall before the signal's start are computed but not stored, so phase, filter and
 * random state advance as usual.
 */
#include "audio/voices.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Moves by equal ratios in equal times, as pitch is heard: halfway from 400 to 100 Hz is 200, not
// 250. An end at or below zero has no such ratio and gets a straight line.
double glide(double from, double to, double progress) {
  if (from <= 0 || to <= 0) return from + (to - from) * progress;
  return from * std::pow(to / from, progress);
}

// Band-limiting correction at a waveform step (polyBLEP), so saws and squares
// do not alias into a harsh whistle at the low effect rate.
double blep(double phase, double step) {
  // Just after the step the correction climbs from -1 to 0 as `t` goes from 0 to 1.
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1;
  }
  // Just before it, `t` goes from -1 to 0 and the correction from 0 to 1. A saw therefore passes
  // through 0 on both sides of its wrap instead of jumping from 1 to -1.
  if (phase > 1 - step) {
    double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

double oscillator(Wave wave, double phase, double step, double width) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Saw:
      return 2 * phase - 1 - blep(phase, step);
    case Wave::Square:
      width = 0.5;
      [[fallthrough]];
    case Wave::Pulse: {
      double v = phase < width ? 1 : -1;
      v += blep(phase, step);
      // The falling edge lies at `phase == width`. The shift moves it to 0, where the same
      // correction applies with the opposite sign: with width 0.2, phase 0.2 becomes 1 and wraps
      // to 0.
      double shifted = phase + (1 - width);
      if (shifted >= 1) shifted -= 1;
      return v - blep(shifted, step);
    }
  }
  return 0;
}

// Chamberlin state-variable filter, stable for cutoffs below a sixth of the rate.
class Svf {
 public:
  Svf(const Filter& f, int rate) : f_(f), rate_(rate) {}
  double process(double x, double progress) {
    if (f_.kind == FilterKind::None) return x;
    // The upper limit keeps the filter stable. At 22050 Hz it is about 3392 Hz, so a sweep from
    // 7000 Hz stays there until the glide falls below it.
    double hz = std::clamp(glide(f_.from, f_.to, progress), 10.0, rate_ / 6.5);
    double g = 2 * std::sin(3.141592653589793 * hz / rate_);
    double damp = 1 / std::max(0.5, f_.q);
    // The order of these updates matters: `low_` takes the previous `band_`, `high` needs the new
    // `low_`, and `band_` then takes the new `high`.
    low_ += g * band_;
    double high = x - low_ - damp * band_;
    band_ += g * high;
    switch (f_.kind) {
      case FilterKind::Lowpass:
        return low_;
      case FilterKind::Bandpass:
        return band_;
      case FilterKind::Highpass:
        return high;
      case FilterKind::None:
        break;
    }
    return x;
  }

 private:
  Filter f_;
  int rate_;
  double low_ = 0, band_ = 0;
};

double tremolo(double hz, double depth, double t) {
  if (depth <= 0) return 1;
  // Swings between 1 and 1 - depth, starting at 1 so that the attack is not weakened: depth 0.5
  // dips to 0.5 and comes back.
  return 1 - depth * 0.5 * (1 - std::cos(kTwoPi * hz * t));
}

// Index range of a voice inside the signal, and its sample count.
struct Span {
  long start;
  long count;
};

Span spanOf(const Signal& s, double at, double seconds) {
  return {std::lround(at * s.rate()), std::max(0L, std::lround(seconds * s.rate()))};
}

// A voice cut off mid-swing clicks; the last 3 ms of every span fade out.
double tail(const Span& span, long i, int rate) {
  double fade = 0.003 * rate;
  double left = double(span.count - i);
  return left < fade ? left / fade : 1;
}

}  // namespace

double Envelope::level(double t) const {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  t -= attack;
  if (t < hold) return 1;
  t -= hold;
  // exp(-6.9) is about 0.001, so `decay` is the time to fall by 60 dB, not the point where the
  // sound stops.
  return decay > 0 ? std::exp(-6.9 * t / decay) : 0;
}

// MIDI note 69 is the 440 Hz A and twelve notes make an octave, so 81 gives 880 Hz.
double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

void addTone(Signal& s, double at, double seconds, const Tone& t) {
  Span span = spanOf(s, at, seconds);
  double phase = 0;
  for (long i = 0; i < span.count; ++i) {
    long j = span.start + i;
    if (j >= long(s.size())) break;
    double time = double(i) / s.rate();
    double progress = span.count > 1 ? double(i) / double(span.count - 1) : 0;
    double hz = glide(t.from, t.to, progress);
    if (t.vibratoSemitones > 0)
      hz *= std::pow(2.0, t.vibratoSemitones * std::sin(kTwoPi * t.vibratoHz * time) / 12);
    // Half a cycle per sample is the highest pitch the rate can carry; the limit also means one
    // subtraction is enough to wrap the phase.
    double step = std::clamp(hz / s.rate(), 0.0, 0.5);
    double v = oscillator(t.wave, phase, step, t.pulseWidth);
    phase += step;
    if (phase >= 1) phase -= 1;
    if (j < 0) continue;
    s[size_t(j)] += float(v * t.gain * t.env.level(time) * tremolo(t.tremoloHz, t.tremoloDepth, time) *
                          tail(span, i, s.rate()));
  }
}

void addNoise(Signal& s, double at, double seconds, const Noise& n) {
  Span span = spanOf(s, at, seconds);
  Random random(n.seed);
  Svf filter(n.filter, s.rate());
  for (long i = 0; i < span.count; ++i) {
    long j = span.start + i;
    if (j >= long(s.size())) break;
    double time = double(i) / s.rate();
    double progress = span.count > 1 ? double(i) / double(span.count - 1) : 0;
    double v = filter.process(random.bipolar(), progress);
    if (j < 0) continue;
    s[size_t(j)] += float(v * n.gain * n.env.level(time) * tremolo(n.tremoloHz, n.tremoloDepth, time) *
                          tail(span, i, s.rate()));
  }
}

void addCrackle(Signal& s, double at, double seconds, const Crackle& c) {
  Span span = spanOf(s, at, seconds);
  Random random(c.seed);
  Svf filter(c.filter, s.rate());
  // The chance that a click starts at a given sample: 60 a second at 22050 Hz is about 0.0027.
  // None starts while another sounds, so the real rate is a little lower.
  double chance = c.perSecond / s.rate();
  long clickLength = std::max(1L, std::lround(c.clickSeconds * s.rate()));
  long clickLeft = 0;
  double clickGain = 0;
  for (long i = 0; i < span.count; ++i) {
    long j = span.start + i;
    if (j >= long(s.size())) break;
    double time = double(i) / s.rate();
    double progress = span.count > 1 ? double(i) / double(span.count - 1) : 0;
    if (clickLeft == 0 && random.uniform() < chance) {
      clickLeft = clickLength;
      clickGain = 0.4 + 0.6 * random.uniform();
    }
    double raw = 0;
    if (clickLeft > 0) {
      raw = random.bipolar() * clickGain * double(clickLeft) / double(clickLength);
      --clickLeft;
    }
    // The silence between clicks is filtered too, so that the filter can ring out after each one.
    double v = filter.process(raw, progress);
    if (j < 0) continue;
    s[size_t(j)] += float(v * c.gain * c.env.level(time));
  }
}

void applyFilter(Signal& s, const Filter& f) {
  // One filter runs over the whole buffer, so its cutoff glide takes the signal's full length.
  Svf filter(f, s.rate());
  size_t n = s.size();
  for (size_t i = 0; i < n; ++i) s[i] = float(filter.process(s[i], n > 1 ? double(i) / double(n - 1) : 0));
}

}  // namespace assetgen::audio
