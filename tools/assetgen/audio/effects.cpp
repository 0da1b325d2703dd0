/*
 * Builds finished effects by layering enveloped tones, filtered noise and crackle into a Signal,
 * then shaping the sum. The order of the finishing steps counts: saturation, where used, works on
 * the summed level, any fade follows it, and normalizing comes last so that the peak is set on the
 * final samples. Randomness comes from the seeds alone, so equal arguments give equal sound.
 */
#include "audio/effects.h"

#include <algorithm>

#include "audio/voices.h"

namespace assetgen::audio {

Signal gunshot(uint64_t seed, double weight) {
  // Heavier shots last longer: weight 0.5 gives 0.4 s and weight 2 gives 0.85 s. The weight is
  // also a divisor below, so it must not be zero.
  Signal s(0.25 + 0.3 * weight);
  addNoise(s, 0, s.seconds(),
           {.seed = seed,
            .gain = 1.0,
            .env = {.attack = 0.0008, .decay = 0.08 + 0.12 * weight},
            .filter = {FilterKind::Lowpass, 7000, 700 / weight, 0.8}});
  // A 20 ms high-passed burst on top makes the crack; its own seed keeps it from repeating the
  // body's noise.
  addNoise(s, 0, 0.02,
           {.seed = seed + 1,
            .gain = 0.6,
            .env = {.attack = 0.0003, .decay = 0.015},
            .filter = {FilterKind::Highpass, 2500, 2500, 0.7}});
  // The thump slides down to 45 Hz, from 420 Hz at weight 0.5 but from only 135 Hz at weight 2.
  addTone(s, 0, 0.25 * weight + 0.1,
          {.from = 190 / weight + 40,
           .to = 45,
           .gain = 0.9,
           .env = {.attack = 0.001, .decay = 0.1 + 0.1 * weight}});
  s.saturate(2.2);
  s.normalize();
  return s;
}

Signal explosion(uint64_t seed, double seconds, double depth) {
  Signal s(seconds);
  // `depth` divides the cutoffs and the boom's starting pitch, so it must be above zero; 2 ends
  // this sweep at 60 Hz where 1 ends it at 120 Hz.
  addNoise(s, 0, seconds,
           {.seed = seed,
            .gain = 1.0,
            .env = {.attack = 0.003, .hold = 0.05, .decay = seconds * 0.85},
            .filter = {FilterKind::Lowpass, 4500, 120 / depth, 0.9}});
  // The low rumble outlasts the flash.
  addNoise(s, 0, seconds,
           {.seed = seed + 3,
            .gain = 3.0,
            .env = {.attack = 0.01, .hold = 0.15, .decay = seconds},
            .filter = {FilterKind::Lowpass, 260 / depth, 90 / depth, 1.1}});
  addTone(s, 0, seconds * 0.7,
          {.from = 110 / depth, .to = 28, .gain = 0.9, .env = {.attack = 0.002, .decay = seconds * 0.5}});
  addCrackle(s, 0.05, seconds * 0.8,
             {.seed = seed + 7,
              .perSecond = 60,
              .gain = 0.5,
              .clickSeconds = 0.006,
              .env = {.attack = 0.05, .decay = seconds * 0.7},
              .filter = {FilterKind::Bandpass, 2500, 900, 1.2}});
  s.saturate(2.5);
  s.fadeOut(0.05);
  s.normalize();
  return s;
}

Signal swish(uint64_t seed, double seconds, double fromHz, double toHz) {
  Signal s(seconds);
  // The loudest point comes 35% of the way in: a 0.4 s swish rises for 0.14 s and decays over the
  // other 0.26 s.
  double rise = seconds * 0.35;
  addNoise(s, 0, seconds,
           {.seed = seed,
            .gain = 1.0,
            .env = {.attack = rise, .decay = seconds - rise},
            .filter = {FilterKind::Bandpass, fromHz, toHz, 2.2}});
  s.fadeOut(0.02);
  s.normalize();
  return s;
}

Signal voice(const Voice& v) {
  Signal s(v.seconds);
  // The raw sources are summed here first, so that the three filters further down each work on a
  // copy of the same unfiltered buzz.
  Signal buzz(v.seconds);
  Envelope shape{.attack = 0.06, .hold = v.seconds * 0.35, .decay = v.seconds * 0.6};
  addTone(buzz, 0, v.seconds,
          {.wave = Wave::Saw,
           .from = v.fromHz,
           .to = v.toHz,
           .gain = 0.7,
           .env = shape,
           .vibratoHz = v.vibratoHz,
           .vibratoSemitones = v.vibratoSemitones,
           .tremoloHz = 11,
           .tremoloDepth = 0.5 * v.roughness});
  // The second oscillator starts slightly sharp and ends slightly flat of the first, so the two
  // beat against each other: for a 140 to 70 Hz glide it runs from 140.98 to 69.65 Hz.
  addTone(buzz, 0, v.seconds,
          {.wave = Wave::Pulse,
           .from = v.fromHz * 1.007,
           .to = v.toHz * 0.995,
           .gain = 0.4,
           .env = shape,
           .vibratoHz = v.vibratoHz * 1.3,
           .vibratoSemitones = v.vibratoSemitones,
           .pulseWidth = 0.2});
  addNoise(buzz, 0, v.seconds,
           {.seed = v.seed,
            .gain = 0.6 * v.roughness,
            .env = shape,
            .filter = {},
            .tremoloHz = 17,
            .tremoloDepth = v.roughness});
  // The formant follows the pitch but closes by an octave at most. A glide from 140 to 70 Hz takes
  // a 700 Hz formant to 350 Hz, and one down to 35 Hz, ratio 0.25, still stops it at 350 Hz.
  double ratio = v.toHz / v.fromHz;
  Signal mouth = buzz;
  applyFilter(mouth, {FilterKind::Bandpass, v.formantHz, v.formantHz * std::max(0.5, ratio), 3.0});
  // A second, higher resonance closing as the voice falls turns the buzz into
  // a vowel, an "aah" sinking to an "ooh".
  Signal vowel = buzz;
  applyFilter(vowel, {FilterKind::Bandpass, v.formantHz * 2.4, v.formantHz * 1.4, 4.0});
  Signal throat = buzz;
  applyFilter(throat, {FilterKind::Lowpass, v.formantHz * 0.5, v.formantHz * 0.4, 0.8});
  s.mix(mouth, 0, 1.0);
  s.mix(vowel, 0, 0.45);
  s.mix(throat, 0, 0.6);
  s.saturate(1.8);
  s.fadeOut(0.04);
  s.normalize();
  return s;
}

Signal bells(const std::vector<int>& notes, double spacing, double ring, double seconds) {
  Signal s(seconds);
  for (size_t i = 0; i < notes.size(); ++i) {
    // Notes start `spacing` apart whatever their ring, so long rings overlap, and what passes
    // `seconds` is dropped.
    double at = double(i) * spacing;
    double hz = noteHz(notes[i]);
    Envelope env{.attack = 0.002, .decay = ring};
    addTone(s, at, ring, {.wave = Wave::Sine, .from = hz, .to = hz, .gain = 0.8, .env = env});
    // This partial is not a whole multiple of the note, which gives the metallic colour, and it
    // dies away sooner than the fundamental.
    addTone(s, at, ring * 0.6,
            {.wave = Wave::Sine,
             .from = hz * 2.76,
             .to = hz * 2.76,
             .gain = 0.25,
             .env = {.attack = 0.001, .decay = ring * 0.4}});
    addTone(s, at, ring * 0.4,
            {.wave = Wave::Triangle,
             .from = hz * 2,
             .to = hz * 2,
             .gain = 0.2,
             .env = {.attack = 0.001, .decay = ring * 0.3}});
  }
  s.fadeOut(0.03);
  s.normalize();
  return s;
}

}  // namespace assetgen::audio
