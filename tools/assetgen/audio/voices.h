#pragma once
// The building blocks of every sound: enveloped tones with pitch glides,
// filtered noise, crackle, and a sweeping filter. Each adds itself into a
// Signal at a start time, so a recipe reads as a short score.

#include <cstdint>

#include "audio/signal.h"

namespace assetgen::audio {

// Linear attack, a hold at full level, then an exponential fall that reaches
// -60 dB after `decay` seconds.
struct Envelope {
  double attack = 0.002;
  double hold = 0;
  double decay = 0.3;
  double level(double t) const;
  double length() const { return attack + hold + decay; }
};

enum class Wave { Sine, Triangle, Square, Saw, Pulse };

struct Tone {
  Wave wave = Wave::Sine;
  double from = 440, to = 440;  // Hz; the glide is exponential over the tone's length
  double gain = 1;
  Envelope env;
  double vibratoHz = 0, vibratoSemitones = 0;
  double tremoloHz = 0, tremoloDepth = 0;  // depth 0..1
  double pulseWidth = 0.25;                // Wave::Pulse only
};

enum class FilterKind { None, Lowpass, Bandpass, Highpass };

// A state-variable filter whose cutoff glides exponentially from..to.
struct Filter {
  FilterKind kind = FilterKind::None;
  double from = 1000, to = 1000;  // Hz
  double q = 0.7;
};

struct Noise {
  uint64_t seed = 1;
  double gain = 1;
  Envelope env;
  Filter filter;
  double tremoloHz = 0, tremoloDepth = 0;
};

// Sparse random clicks, each a tiny decaying burst: fire, sparks, debris.
struct Crackle {
  uint64_t seed = 1;
  double perSecond = 40;
  double gain = 0.5;
  double clickSeconds = 0.004;
  Envelope env;  // the overall level over time
  Filter filter;
};

void addTone(Signal& s, double at, double seconds, const Tone& t);
void addNoise(Signal& s, double at, double seconds, const Noise& n);
void addCrackle(Signal& s, double at, double seconds, const Crackle& c);
// Filters the whole signal in place, the cutoff gliding over its length.
void applyFilter(Signal& s, const Filter& f);

// Equal-tempered pitch of a MIDI note number (69 = A 440).
double noteHz(double midi);

}  // namespace assetgen::audio
