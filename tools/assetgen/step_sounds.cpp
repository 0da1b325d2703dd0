// Every sound effect the game plays, synthesised from seeded noise and tones
// into "Sounds": weapons, monsters, bosses, the gate, pickups and buttons.
// The few effects the game names as .mp3 (an axe cut, a dart throw and the
// two end-of-level jingles) are encoded as MP3 under those names.
#include <functional>
#include <string>
#include <vector>

#include "audio/effects.h"
#include "audio/encode.h"
#include "audio/voices.h"
#include "step.h"

namespace assetgen {
namespace {

using namespace audio;

// One recipe for three knives: the swish is common to all, ring adds a metallic tail and flesh a
// dull impact. Layers simply add up, so the level is normalised once, after the last of them.
Signal knifeSlash(uint64_t seed, double fromHz, double toHz, bool ring, bool flesh) {
  Signal s(0.4);
  s.mix(swish(seed, 0.22, fromHz, toHz), 0);
  if (ring) {
    // The ratios are not whole numbers, which makes the ring sound like struck metal rather than a
    // musical note. The partials start at 3100, 4681 and 6913 Hz, and dividing the gain by the
    // ratio makes the higher ones quieter.
    for (double partial : {1.0, 1.51, 2.23})
      addTone(s, 0.12, 0.28,
              {.from = 3100 * partial,
               .to = 3000 * partial,
               .gain = 0.18 / partial,
               .env = {.attack = 0.001, .decay = 0.25}});
  }
  // The impact begins at 0.15 s, while the 0.22 s swish is still sounding, so the two read as one
  // blow. The shifted seed gives the impact a noise of its own.
  if (flesh) {
    addNoise(s, 0.15, 0.12,
             {.seed = seed + 3,
              .gain = 0.8,
              .env = {.attack = 0.002, .decay = 0.1},
              .filter = {FilterKind::Lowpass, 900, 300, 1.0}});
    addTone(s, 0.15, 0.12, {.from = 150, .to = 70, .gain = 0.5, .env = {.attack = 0.002, .decay = 0.1}});
  }
  s.normalize();
  return s;
}

// Held for 6.5 s at a time: the battle restarts it on that period while sawing.
Signal chainsaw() {
  Signal s(6.5);
  // Attack and hold together outlast the 6.5 s signal, so the engine is still at full level when
  // the buffer ends. The fade near the end of this function is what closes the sound.
  Tone engine{.wave = Wave::Saw,
              .from = 85,
              .to = 118,
              .gain = 0.6,
              .env = {.attack = 0.25, .hold = 6.5, .decay = 1},
              .vibratoHz = 7,
              .vibratoSemitones = 0.4,
              .tremoloHz = 38,
              .tremoloDepth = 0.45};
  addTone(s, 0, 6.5, engine);
  // The same settings are reused for a second layer, so the changes must come after the first
  // addTone. A factor of 2.01 gives 170.85 to 237.18 Hz, just off the octave, and the small
  // mismatch makes the two layers beat slowly against each other.
  engine.wave = Wave::Square;
  engine.from *= 2.01;
  engine.to *= 2.01;
  engine.gain = 0.25;
  addTone(s, 0, 6.5, engine);
  addNoise(s, 0, 6.5,
           {.seed = 31,
            .gain = 0.5,
            .env = {.attack = 0.3, .hold = 6.5, .decay = 1},
            .filter = {FilterKind::Bandpass, 1800, 2600, 1.5},
            .tremoloHz = 23,
            .tremoloDepth = 0.6});
  // The chain biting: a gritty rasp that comes and goes.
  addCrackle(s, 0.3, 6.2,
             {.seed = 32,
              .perSecond = 300,
              .gain = 0.35,
              .clickSeconds = 0.003,
              .env = {.attack = 0.2, .hold = 6.2, .decay = 1},
              .filter = {FilterKind::Highpass, 1500, 1500, 0.7}});
  // Saturation has to come before the fade: it depends on level, so distorting a faded signal
  // would flatten the fade. Normalising last sets the final peak whatever the earlier steps did to
  // it.
  s.saturate(2.5);
  s.fadeOut(0.15);
  s.normalize(0.8);
  return s;
}

Signal shotgun() {
  Signal s(1.0);
  s.mix(gunshot(41, 2.0), 0);
  // The pump: back, then forward.
  for (double at : {0.55, 0.68}) {
    // The seed is taken from the start time, giving 55 and 68, so the two strokes of the pump are
    // not identical copies. Moving a stroke therefore changes its noise as well.
    addNoise(s, at, 0.05,
             {.seed = uint64_t(at * 100),
              .gain = 0.35,
              .env = {.attack = 0.001, .decay = 0.04},
              .filter = {FilterKind::Bandpass, 2200, 1600, 3}});
    addTone(s, at, 0.04,
            {.wave = Wave::Square,
             .from = 900,
             .to = 500,
             .gain = 0.08,
             .env = {.attack = 0.001, .decay = 0.03}});
  }
  s.normalize();
  return s;
}

// Three layers make the flame: a band of noise that opens upwards, a low rumble, and crackle on
// top. In each of them attack, hold and decay add up to 0.6 s, the length of the signal, so they
// die away together.
Signal flameWhoosh() {
  Signal s(0.6);
  addNoise(s, 0, 0.6,
           {.seed = 51,
            .gain = 1.0,
            .env = {.attack = 0.07, .hold = 0.2, .decay = 0.33},
            .filter = {FilterKind::Bandpass, 500, 1400, 1.1}});
  addNoise(s, 0, 0.6,
           {.seed = 52,
            .gain = 0.8,
            .env = {.attack = 0.05, .hold = 0.25, .decay = 0.3},
            .filter = {FilterKind::Lowpass, 250, 350, 0.9}});
  addCrackle(s, 0, 0.6,
             {.seed = 53,
              .perSecond = 90,
              .gain = 0.5,
              .env = {.attack = 0.05, .hold = 0.3, .decay = 0.25},
              .filter = {FilterKind::Highpass, 1800, 1800, 0.7}});
  s.fadeOut(0.03);
  s.normalize();
  return s;
}

Signal electricZap() {
  Signal s(0.55);
  // The fixed seed makes the uneven pitches the same on each run. One number is drawn per pulse,
  // so an extra draw inside the loop would alter all the pulses after it.
  Random jitter(61);
  for (int k = 0; k < 6; ++k) {
    // Pulses start 85 ms apart and last 90 ms, so they overlap slightly and leave no gap. The
    // sixth starts at 0.425 s and ends at 0.515 s, inside the 0.55 s signal.
    double at = k * 0.085, hz = 110 + 60 * jitter.uniform();
    addTone(s, at, 0.09,
            {.wave = Wave::Square,
             .from = hz * 3,
             .to = hz,
             .gain = 0.35,
             .env = {.attack = 0.001, .hold = 0.03, .decay = 0.06},
             .vibratoHz = 90,
             .vibratoSemitones = 3});
  }
  addTone(s, 0, 0.55,
          {.wave = Wave::Saw,
           .from = 60,
           .to = 60,
           .gain = 0.35,
           .env = {.attack = 0.005, .hold = 0.35, .decay = 0.2},
           .tremoloHz = 120,
           .tremoloDepth = 0.7});
  addCrackle(s, 0, 0.55,
             {.seed = 62,
              .perSecond = 400,
              .gain = 0.7,
              .clickSeconds = 0.002,
              .env = {.attack = 0.002, .hold = 0.35, .decay = 0.2},
              .filter = {FilterKind::Highpass, 2500, 2500, 0.7}});
  s.saturate(2);
  s.normalize();
  return s;
}

Signal buttonClick() {
  Signal s(0.09);
  addTone(s, 0, 0.09, {.from = 1500, .to = 900, .gain = 0.8, .env = {.attack = 0.001, .decay = 0.06}});
  // Ten milliseconds of high noise give the click its hard edge; the falling tone carries the
  // rest.
  addNoise(s, 0, 0.01,
           {.seed = 71,
            .gain = 0.3,
            .env = {.attack = 0.0005, .decay = 0.008},
            .filter = {FilterKind::Highpass, 3000, 3000, 0.7}});
  s.normalize(0.8);
  return s;
}

Signal doorHit() {
  Signal s(0.6);
  // Tone and noise start at the same instant to form one blow: the tone is the weight of the gate,
  // the noise its surface.
  addTone(s, 0, 0.4, {.from = 120, .to = 60, .gain = 1.0, .env = {.attack = 0.001, .decay = 0.3}});
  addNoise(s, 0, 0.3,
           {.seed = 81,
            .gain = 0.8,
            .env = {.attack = 0.001, .decay = 0.2},
            .filter = {FilterKind::Lowpass, 1400, 400, 1}});
  // The gate's iron bands ring on after the blow.
  for (double hz : {233.0, 391.0, 617.0, 905.0})
    addTone(s, 0, 0.6, {.from = hz, .to = hz * 0.99, .gain = 0.12, .env = {.attack = 0.001, .decay = 0.5}});
  // Applied to the whole mix, so thump, noise and ringing distort together and sound like one
  // object.
  s.saturate(1.5);
  s.normalize();
  return s;
}

Signal bugDie() {
  Signal s(0.45);
  addTone(s, 0, 0.3,
          {.wave = Wave::Square,
           .from = 2400,
           .to = 800,
           .gain = 0.35,
           .env = {.attack = 0.002, .decay = 0.25},
           .tremoloHz = 45,
           .tremoloDepth = 0.8});
  // The squelch starts 80 ms into the squeal and ends at 0.43 s, just inside the 0.45 s signal.
  addNoise(s, 0.08, 0.35,
           {.seed = 91,
            .gain = 1.0,
            .env = {.attack = 0.003, .decay = 0.25},
            .filter = {FilterKind::Bandpass, 1200, 400, 2}});
  s.normalize();
  return s;
}

Signal pickup() {
  Signal s(0.16);
  // The pitch triples in a fraction of a second, from 520 to 1560 Hz, and that quick rise is what
  // marks it as a reward. The envelope is finished after 0.153 s of the 0.16.
  addTone(s, 0, 0.16,
          {.wave = Wave::Triangle,
           .from = 520,
           .to = 1560,
           .gain = 0.9,
           .env = {.attack = 0.003, .hold = 0.05, .decay = 0.1}});
  s.fadeOut(0.01);
  s.normalize(0.8);
  return s;
}

Signal coins() {
  Signal s(0.5);
  addTone(s, 0, 0.08,
          {.wave = Wave::Square,
           .from = noteHz(83),
           .to = noteHz(83),
           .gain = 0.35,
           .env = {.attack = 0.002, .hold = 0.05, .decay = 0.03}});
  // The second note starts exactly where the first stops and lies five semitones higher, then
  // rings on. The bells mixed in below use 95 and 100, the same two notes an octave up.
  addTone(s, 0.08, 0.42,
          {.wave = Wave::Square,
           .from = noteHz(88),
           .to = noteHz(88),
           .gain = 0.35,
           .env = {.attack = 0.002, .hold = 0.05, .decay = 0.35}});
  s.mix(bells({95, 100}, 0.08, 0.3, 0.5), 0, 0.4);
  s.fadeOut(0.02);
  s.normalize(0.8);
  return s;
}

Signal emptyClick() {
  Signal s(0.22);
  for (double at : {0.0, 0.09}) {
    // Two taps 90 ms apart, with seeds 101 and 110 so their noise differs. Both are very short and
    // have no low end, which keeps an empty weapon distinct from a shot.
    addNoise(s, at, 0.03,
             {.seed = uint64_t(101 + at * 100),
              .gain = 0.9,
              .env = {.attack = 0.0003, .decay = 0.02},
              .filter = {FilterKind::Bandpass, 2600, 2200, 4}});
    addTone(s, at, 0.03, {.from = 1800, .to = 1700, .gain = 0.25, .env = {.attack = 0.0003, .decay = 0.02}});
  }
  s.normalize(0.75);
  return s;
}

// Flies across the screen in 1.5 s: a propeller drone with a Doppler fall.
Signal airplane() {
  Signal s(2.0);
  // All three layers share this envelope, so they swell and fade as one object passing by. Its
  // parts add up to exactly the 2 s of the signal, with the loudest moment around 0.9 to 1.0 s.
  Envelope pass{.attack = 0.9, .hold = 0.1, .decay = 1.0};
  addTone(s, 0, 2.0,
          {.wave = Wave::Saw,
           .from = 95,
           .to = 70,
           .gain = 0.6,
           .env = pass,
           .tremoloHz = 28,
           .tremoloDepth = 0.6});
  // Start and end are both twice those of the first tone, so the octave between them holds through
  // the whole fall. Change one pair and the other must follow.
  addTone(s, 0, 2.0, {.wave = Wave::Square, .from = 190, .to = 140, .gain = 0.2, .env = pass});
  addNoise(s, 0, 2.0,
           {.seed = 111,
            .gain = 0.5,
            .env = pass,
            .filter = {FilterKind::Bandpass, 900, 500, 1.0},
            .tremoloHz = 28,
            .tremoloDepth = 0.4});
  s.fadeIn(0.05);
  s.fadeOut(0.1);
  s.normalize();
  return s;
}

Signal droneBuzz() {
  Signal s(2.0);
  // The parts add up to 2.1 s, a little more than the signal, so the decay is not quite finished
  // at the end. The short fade below brings it down to silence without a click.
  Envelope hold{.attack = 0.1, .hold = 1.6, .decay = 0.4};
  addTone(s, 0, 2.0,
          {.wave = Wave::Saw,
           .from = 210,
           .to = 260,
           .gain = 0.5,
           .env = hold,
           .vibratoHz = 6,
           .vibratoSemitones = 0.3,
           .tremoloHz = 55,
           .tremoloDepth = 0.5});
  // Both ends are 1.5 times those of the first tone, a fifth above it, and the tremolo rate is the
  // same, so the two pulse together as one motor.
  addTone(s, 0, 2.0,
          {.wave = Wave::Square,
           .from = 315,
           .to = 390,
           .gain = 0.2,
           .env = hold,
           .tremoloHz = 55,
           .tremoloDepth = 0.5});
  addNoise(s, 0, 2.0,
           {.seed = 121, .gain = 0.3, .env = hold, .filter = {FilterKind::Bandpass, 3000, 3500, 1.0}});
  // Works on everything mixed so far, so it belongs after the last layer. It takes the edge off
  // the square and saw waves and opens slightly as the pitch climbs.
  applyFilter(s, {FilterKind::Lowpass, 2500, 3500, 0.7});
  s.fadeOut(0.05);
  s.normalize(0.8);
  return s;
}

Signal laserShot() {
  Signal s(0.35);
  addTone(
      s, 0, 0.35,
      {.wave = Wave::Square, .from = 2200, .to = 260, .gain = 0.5, .env = {.attack = 0.001, .decay = 0.3}});
  // The sine runs from 3300 to 390 Hz, 1.5 times the square's sweep at both ends, so the interval
  // between them stays the same while they fall.
  addTone(s, 0, 0.35,
          {.wave = Wave::Sine,
           .from = 3300,
           .to = 390,
           .gain = 0.4,
           .env = {.attack = 0.001, .decay = 0.25},
           .vibratoHz = 40,
           .vibratoSemitones = 1});
  applyFilter(s, {FilterKind::Lowpass, 5000, 1500, 0.8});
  s.normalize();
  return s;
}

Signal rifleBurst() {
  Signal s(0.75);
  // Five shots, 0.1 s apart, the last at 0.4 s. Seeds 131 to 135 make them differ a little, and
  // the first is louder so the burst has a clear start.
  for (int k = 0; k < 5; ++k) s.mix(gunshot(131 + k, 0.8), k * 0.1, k == 0 ? 1.0 : 0.85);
  s.saturate(1.3);
  s.normalize();
  return s;
}

Signal bubblePop() {
  Signal s(0.3);
  // The tone rises from 280 to 950 Hz as the bubble swells. The pop below enters at 0.17 s, 10 ms
  // before this tone ends, so there is no hole between them.
  addTone(s, 0, 0.18,
          {.from = 280, .to = 950, .gain = 0.9, .env = {.attack = 0.004, .hold = 0.08, .decay = 0.1}});
  addTone(s, 0.17, 0.1, {.from = 1400, .to = 700, .gain = 0.5, .env = {.attack = 0.001, .decay = 0.07}});
  addNoise(s, 0.17, 0.05,
           {.seed = 141,
            .gain = 0.4,
            .env = {.attack = 0.001, .decay = 0.03},
            .filter = {FilterKind::Highpass, 2000, 2000, 0.7}});
  s.normalize(0.8);
  return s;
}

// The boss queen's entrance and the gate's fall: a long low rumble.
Signal earthquake() {
  Signal s(3.0);
  // Used by all three layers, and its parts add up to the 3 s of the signal. The noise and the
  // tone pulse at 3.3 and 5.1 Hz, rates that rarely coincide, so the rumble rolls unevenly instead
  // of throbbing.
  Envelope roll{.attack = 0.3, .hold = 1.6, .decay = 1.1};
  addNoise(s, 0, 3.0,
           {.seed = 151,
            .gain = 1.0,
            .env = roll,
            .filter = {FilterKind::Lowpass, 180, 90, 1.2},
            .tremoloHz = 3.3,
            .tremoloDepth = 0.5});
  addTone(s, 0, 3.0,
          {.from = 42,
           .to = 33,
           .gain = 0.7,
           .env = roll,
           .vibratoHz = 2.1,
           .vibratoSemitones = 1.5,
           .tremoloHz = 5.1,
           .tremoloDepth = 0.4});
  addCrackle(s, 0.2, 2.6,
             {.seed = 152,
              .perSecond = 25,
              .gain = 0.35,
              .clickSeconds = 0.015,
              .env = roll,
              .filter = {FilterKind::Bandpass, 700, 500, 1.2}});
  s.saturate(2);
  s.fadeOut(0.1);
  s.normalize();
  return s;
}

Signal powerUp() {
  Signal s(1.1);
  int notes[] = {60, 64, 67, 72, 76, 79, 84};
  // The count must match the length of the notes array. Notes start 70 ms apart but last 0.5 s, so
  // they pile up into a chord; the seventh starts at 0.42 s and ends at 0.92 s.
  for (int k = 0; k < 7; ++k) {
    double hz = noteHz(notes[k]);
    addTone(s, k * 0.07, 0.5,
            {.wave = Wave::Pulse,
             .from = hz,
             .to = hz,
             .gain = 0.25,
             .env = {.attack = 0.003, .hold = 0.04, .decay = 0.4}});
  }
  addTone(s, 0, 1.1,
          {.wave = Wave::Triangle,
           .from = 200,
           .to = 1600,
           .gain = 0.2,
           .env = {.attack = 0.3, .hold = 0.3, .decay = 0.5},
           .vibratoHz = 12,
           .vibratoSemitones = 0.5});
  // The bells come in at 0.45 s, just after the last note of the run has started at 0.42 s, so
  // they crown the rise instead of covering it.
  s.mix(bells({84, 88, 91, 96}, 0.06, 0.6, 1.1), 0.45, 0.5);
  s.fadeOut(0.05);
  s.normalize(0.85);
  return s;
}

Signal shieldUp() {
  Signal s(1.0);
  // Three copies of one sweep, slightly out of tune, starting at 260, 263.1 and 257.7 Hz. They
  // drift in and out of phase, which gives the shimmer. All three ratios scale both ends, so the
  // detuning is kept along the sweep.
  for (double detune : {1.0, 1.012, 0.991})
    addTone(s, 0, 1.0,
            {.wave = Wave::Triangle,
             .from = 260 * detune,
             .to = 1100 * detune,
             .gain = 0.35,
             .env = {.attack = 0.08, .hold = 0.45, .decay = 0.45},
             .vibratoHz = 9,
             .vibratoSemitones = 0.3});
  addNoise(s, 0, 1.0,
           {.seed = 161,
            .gain = 0.25,
            .env = {.attack = 0.3, .hold = 0.2, .decay = 0.5},
            .filter = {FilterKind::Bandpass, 3000, 6000, 3}});
  s.fadeOut(0.05);
  s.normalize(0.85);
  return s;
}

Signal unlockChime() { return bells({72, 76, 79, 84, 88}, 0.07, 0.55, 0.9); }

// An axe swung hard: a low swish that ends in a heavy chop.
Signal axeCut() {
  Signal s(0.7);
  s.mix(swish(171, 0.3, 300, 1200), 0, 0.8);
  // The chop starts at 0.28 s, when the 0.3 s swish is about to end, so the swing seems to land.
  // The two tones below use the same start time; move all of them together.
  addNoise(s, 0.28, 0.35,
           {.seed = 172,
            .gain = 1.0,
            .env = {.attack = 0.001, .decay = 0.3},
            .filter = {FilterKind::Lowpass, 2500, 300, 1}});
  addTone(s, 0.28, 0.35, {.from = 130, .to = 50, .gain = 0.9, .env = {.attack = 0.001, .decay = 0.3}});
  for (double hz : {1350.0, 2120.0})
    addTone(s, 0.28, 0.3, {.from = hz, .to = hz, .gain = 0.12, .env = {.attack = 0.001, .decay = 0.25}});
  s.saturate(1.8);
  s.normalize();
  return s;
}

Signal levelWon() {
  Signal s(2.6);
  // Fanfare: a rising triad, then the held tonic chord.
  int run[] = {67, 72, 76, 79};
  // The four notes start at 0, 0.16, 0.32 and 0.48 s. The last one sounds until 0.78 s and so
  // overlaps the chord that enters at 0.7 s, which joins the two parts.
  for (int k = 0; k < 4; ++k) {
    double hz = noteHz(run[k]);
    addTone(s, k * 0.16, 0.3,
            {.wave = Wave::Pulse,
             .from = hz,
             .to = hz,
             .gain = 0.3,
             .env = {.attack = 0.005, .hold = 0.1, .decay = 0.2}});
  }
  for (int note : {72, 76, 79, 84}) {
    double hz = noteHz(note);
    addTone(s, 0.7, 1.9,
            {.wave = Wave::Saw,
             .from = hz,
             .to = hz,
             .gain = 0.18,
             .env = {.attack = 0.02, .hold = 0.9, .decay = 0.9},
             .vibratoHz = 5,
             .vibratoSemitones = 0.12});
  }
  // A bass note two octaves below the lowest note of the chord, entering with it and lasting just
  // as long.
  addTone(s, 0.7, 1.9,
          {.wave = Wave::Triangle,
           .from = noteHz(48),
           .to = noteHz(48),
           .gain = 0.5,
           .env = {.attack = 0.01, .hold = 0.8, .decay = 1}});
  // The filter softens the saw and pulse waves and must stay ahead of the bells: mixed in
  // afterwards, they keep their brightness.
  applyFilter(s, {FilterKind::Lowpass, 5000, 2500, 0.7});
  s.mix(bells({96, 100, 103}, 0.1, 0.8, 1.2), 0.7, 0.3);
  s.fadeOut(0.1);
  s.normalize(0.85);
  return s;
}

Signal levelLost() {
  Signal s(2.8);
  // Four falling notes, the last one sagging and wobbling out.
  int fall[] = {67, 66, 65, 64};
  for (int k = 0; k < 4; ++k) {
    // The first three notes last 0.42 s of a 0.45 s step, leaving a small gap between them. The
    // fourth is stretched to 1.5 s, slides down to 0.85 of its pitch, nearly three semitones, and
    // is the one that wobbles.
    double hz = noteHz(fall[k]), len = k == 3 ? 1.5 : 0.42;
    addTone(s, k * 0.45, len,
            {.wave = Wave::Saw,
             .from = hz,
             .to = k == 3 ? hz * 0.85 : hz,
             .gain = 0.35,
             .env = {.attack = 0.02, .hold = len * 0.6, .decay = len * 0.4},
             .vibratoHz = k == 3 ? 6.0 : 0.0,
             .vibratoSemitones = k == 3 ? 0.5 : 0.0});
  }
  applyFilter(s, {FilterKind::Lowpass, 1800, 900, 1.2});
  // Added after the filter, so this low note keeps its own tone. It sinks slowly from note 40 to
  // note 36 under the whole melody.
  addTone(s, 0, 2.8,
          {.wave = Wave::Triangle,
           .from = noteHz(40),
           .to = noteHz(36),
           .gain = 0.3,
           .env = {.attack = 0.05, .hold = 1.8, .decay = 0.9}});
  s.fadeOut(0.1);
  s.normalize(0.85);
  return s;
}

// Pairs an output file name, extension included, with the function that makes its sound. Nothing
// is synthesised while the table is built; that happens when runSounds calls make.
struct Effect {
  const char* name;
  std::function<Signal()> make;
};

// Every entry here is encoded as WAV, so the names must end in .wav. The table is built on the
// first call and lives until the program ends, which keeps the returned reference valid.
const std::vector<Effect>& effects() {
  static const std::vector<Effect> all = {
      {"weapon_knife1.wav", [] { return knifeSlash(1, 700, 3200, false, false); }},
      {"weapon_knife2.wav", [] { return knifeSlash(2, 900, 4200, true, false); }},
      {"weapon_knife3.wav", [] { return knifeSlash(3, 500, 2600, false, true); }},
      {"saw_cut_3.wav", chainsaw},
      {"weapon_handgun.wav", [] { return gunshot(11, 0.7); }},
      {"weapon_shotgun.wav", shotgun},
      {"weapon_firegun.wav", flameWhoosh},
      {"weapon_thunder.wav", electricZap},
      {"weapon_grenade.wav", [] { return explosion(21, 1.4, 1.0); }},
      {"bom_3.wav", [] { return explosion(22, 2.0, 1.6); }},
      {"button_6.wav", buttonClick},
      {"win_1_unlock_item.wav", unlockChime},
      {"Door hitting.wav", doorHit},
      {"Zombie die 1.wav",
       [] { return voice({.fromHz = 150, .toHz = 70, .seconds = 1.0, .formantHz = 650, .seed = 201}); }},
      {"Zombie die 2.wav",
       [] {
         return voice({.fromHz = 115,
                       .toHz = 60,
                       .seconds = 1.2,
                       .formantHz = 520,
                       .vibratoHz = 8,
                       .vibratoSemitones = 1.2,
                       .roughness = 0.6,
                       .seed = 202});
       }},
      {"bug die.wav", bugDie},
      {"pick_1.wav", pickup},
      {"sfx_collect_cash.wav", coins},
      {"het dan 1.wav", emptyClick},
      {"maybay 1.wav", airplane},
      {"drone.wav", droneBuzz},
      {"banlaser_3.wav", laserShot},
      {"aka.wav", rifleBurst},
      {"bubble.wav", bubblePop},
      {"Dong dat.wav", earthquake},
      {"upgrade.wav", powerUp},
      {"Shield active.wav", shieldUp},
      {"Ogre die.wav",
       [] {
         return voice({.fromHz = 95,
                       .toHz = 42,
                       .seconds = 2.0,
                       .formantHz = 450,
                       .vibratoHz = 4,
                       .vibratoSemitones = 0.8,
                       .roughness = 0.7,
                       .seed = 211});
       }},
      {"Nemesys die.wav",
       [] {
         Signal s = voice({.fromHz = 130,
                           .toHz = 55,
                           .seconds = 2.0,
                           .formantHz = 800,
                           .vibratoHz = 6,
                           .roughness = 0.5,
                           .seed = 212});
         // A mechanical ring over the roar: the armour giving way.
         for (double hz : {420.0, 610.0})
           addTone(s, 0, 2.0,
                   {.wave = Wave::Square,
                    .from = hz,
                    .to = hz * 0.6,
                    .gain = 0.08,
                    .env = {.attack = 0.01, .hold = 0.6, .decay = 1.3}});
         // voice returns a finished signal, but the added tones change its peak, so the level has
         // to be set again.
         s.normalize();
         return s;
       }},
      {"Predator die.wav",
       [] {
         return voice({.fromHz = 210,
                       .toHz = 65,
                       .seconds = 1.8,
                       .formantHz = 900,
                       .vibratoHz = 14,
                       .vibratoSemitones = 1.5,
                       .roughness = 0.8,
                       .seed = 213});
       }},
      {"Xeno Queen die.wav",
       [] {
         Signal s = voice({.fromHz = 620,
                           .toHz = 140,
                           .seconds = 2.6,
                           .formantHz = 1800,
                           .vibratoHz = 9,
                           .vibratoSemitones = 2,
                           .roughness = 0.5,
                           .seed = 214});
         // A second, much lower voice at 0.6 of the level puts a growl under the shriek. Both last
         // 2.6 s, so they end together, and the different seeds keep their noise apart.
         s.mix(
             voice(
                 {.fromHz = 90, .toHz = 40, .seconds = 2.6, .formantHz = 400, .roughness = 0.8, .seed = 215}),
             0, 0.6);
         s.normalize();
         return s;
       }},
  };
  return all;
}

// Kept apart from the other table because the encoder is chosen by table, not by extension. An
// entry moved here without renaming it would put MP3 data into a file called .wav.
const std::vector<Effect>& mp3Effects() {
  static const std::vector<Effect> all = {
      {"cut.mp3", axeCut},
      {"darst.mp3", [] { return swish(181, 0.3, 1500, 6000); }},
      {"win.mp3", levelWon},
      {"m_lose.mp3", levelLost},
  };
  return all;
}

// Sounds are made and written one at a time, so a single signal is held in memory at once. Because
// the noise seeds are fixed, a rerun synthesises the same sounds, and files whose bytes match are
// left untouched.
void runSounds(const Context& ctx) {
  for (const auto& e : effects()) writeFileIfChanged(ctx.sounds() / e.name, wavBytes(e.make()));
  for (const auto& e : mp3Effects()) writeFileIfChanged(ctx.sounds() / e.name, mp3Bytes(e.make(), 64));
}

}  // namespace
ASSETGEN_STEP(sounds, "sounds", 20, runSounds);
}  // namespace assetgen
