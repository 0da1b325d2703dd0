#pragma once
// Sound shapes shared by several effects: a gunshot, an explosion, a swish,
// a creature's voice, a run of bell notes. Each returns a fresh Signal at the
// effect rate, ready to be mixed into a bigger one or written as it is.

#include <cstdint>
#include <vector>

#include "audio/signal.h"

namespace assetgen::audio {

// A crack with a low thump; `weight` 0.5 (pistol) .. 2 (shotgun) scales body and tail.
Signal gunshot(uint64_t seed, double weight);

// Noise falling from bright to dark over a deep boom, with debris crackle.
Signal explosion(uint64_t seed, double seconds, double depth);

// Air cut by a blade or a thrown object: band-passed noise sweeping `fromHz`..`toHz`.
Signal swish(uint64_t seed, double seconds, double fromHz, double toHz);

struct Voice {
  double fromHz = 140, toHz = 70;  // the voice's fundamental glide
  double seconds = 1;
  double formantHz = 700;  // the mouth: a band-pass that follows the glide
  double vibratoHz = 5, vibratoSemitones = 0.6;
  double roughness = 0.3;  // breath noise and tremolo, 0..1
  uint64_t seed = 1;
};
// Groans, roars and screeches: a buzzy fundamental through a moving formant.
Signal voice(const Voice& v);

// Bell-like notes (MIDI numbers) one after another, each ringing on.
Signal bells(const std::vector<int>& notes, double spacing, double ring, double seconds);

}  // namespace assetgen::audio
