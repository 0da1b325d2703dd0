#pragma once
// A tiny loop sequencer: drums, bass, chord pad and a melody drawn from the
// chord tones, arranged over a fixed number of bars. The result loops without
// a seam: tails of the last notes ring on at the start of the next pass.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/signal.h"
#include "audio/voices.h"

namespace assetgen::audio {

struct Song {
  double bpm = 120;
  int bars = 16;
  int root = 57;                         // MIDI note the chords are written against
  std::vector<std::vector<int>> chords;  // one per bar, cycled: semitones from the root
  // Patterns of 16 steps a bar, cycled: 'x' hit, '.' rest. Bass also takes
  // 'o' (octave up) and 'f' (fifth); the melody rhythm may span several bars.
  std::string kick = "x.......x.......";
  std::string snare = "....x.......x...";
  std::string hat = "x.x.x.x.x.x.x.x.";
  std::string bass = "x.......x.......";
  std::string melody = "x..x..x.x.x.....";
  Wave bassWave = Wave::Saw, padWave = Wave::Saw, leadWave = Wave::Triangle;
  double bassDrive = 1.5;  // grit on the bass, 1 = clean
  double padLevel = 0.5, leadLevel = 0.6, drumLevel = 0.9;
  int melodyFromBar = 4;  // the first bars leave room for the groove
  uint64_t seed = 1;
};

Signal renderSong(const Song& song, int rate);

}  // namespace assetgen::audio
