#include "audio/music.h"

#include <algorithm>

namespace assetgen::audio {
namespace {

Signal kickDrum(int rate) {
  Signal s(0.3, rate);
  addTone(s, 0, 0.3, {.from = 160, .to = 42, .gain = 1.0, .env = {.attack = 0.001, .decay = 0.25}});
  addNoise(s, 0, 0.01, {.seed = 5, .gain = 0.3, .env = {.attack = 0.0005, .decay = 0.008}, .filter = {}});
  s.saturate(1.5);
  return s;
}

Signal snareDrum(int rate) {
  Signal s(0.25, rate);
  addNoise(s, 0, 0.25,
           {.seed = 6,
            .gain = 0.9,
            .env = {.attack = 0.001, .decay = 0.16},
            .filter = {FilterKind::Bandpass, 2400, 1600, 0.9}});
  addTone(
      s, 0, 0.12,
      {.wave = Wave::Triangle, .from = 210, .to = 170, .gain = 0.6, .env = {.attack = 0.001, .decay = 0.08}});
  return s;
}

Signal hatCymbal(int rate) {
  Signal s(0.06, rate);
  addNoise(s, 0, 0.06,
           {.seed = 7,
            .gain = 0.5,
            .env = {.attack = 0.0005, .decay = 0.045},
            .filter = {FilterKind::Highpass, 6000, 6000, 0.8}});
  return s;
}

char stepOf(const std::string& pattern, int step) {
  return pattern.empty() ? '.' : pattern[size_t(step) % pattern.size()];
}

}  // namespace

Signal renderSong(const Song& song, int rate) {
  const double stepSeconds = 60.0 / song.bpm / 4;
  const int steps = song.bars * 16;
  Signal out(steps * stepSeconds, rate);
  Signal kick = kickDrum(rate), snare = snareDrum(rate), hat = hatCymbal(rate);
  auto chordAt = [&](int bar) -> const std::vector<int>& {
    return song.chords[size_t(bar) % song.chords.size()];
  };

  // Drums, with a fill of extra snares in the last bar so the loop turns over.
  for (int i = 0; i < steps; ++i) {
    double at = i * stepSeconds;
    bool lastBar = i >= steps - 16;
    if (stepOf(song.kick, i) == 'x') out.mixWrapped(kick, at, song.drumLevel);
    if (stepOf(song.snare, i) == 'x' || (lastBar && i % 16 >= 12 && i % 2 == 0))
      out.mixWrapped(snare, at, song.drumLevel * 0.7);
    if (stepOf(song.hat, i) == 'x') out.mixWrapped(hat, at, song.drumLevel * (i % 4 == 0 ? 0.5 : 0.32));
  }

  // Bass: each note lasts until the next one of its pattern, at most a beat.
  for (int i = 0; i < steps; ++i) {
    char c = stepOf(song.bass, i);
    if (c == '.') continue;
    int length = 1;
    while (length < 4 && stepOf(song.bass, i + length) == '.') ++length;
    const auto& chord = chordAt(i / 16);
    int note = song.root - 24 + chord[0] + (c == 'o' ? 12 : c == 'f' ? 7 : 0);
    double seconds = length * stepSeconds;
    Signal n(seconds + 0.1, rate);
    addTone(n, 0, seconds + 0.1,
            {.wave = song.bassWave,
             .from = noteHz(note),
             .to = noteHz(note),
             .gain = 0.6,
             .env = {.attack = 0.004, .hold = seconds * 0.7, .decay = 0.15}});
    applyFilter(n, {FilterKind::Lowpass, 900, 350, 1.3});
    if (song.bassDrive > 1) n.saturate(song.bassDrive);
    out.mixWrapped(n, i * stepSeconds, 0.45);
  }

  // Pad: the bar's chord held, slightly detuned for width, dark and soft.
  for (int bar = 0; bar < song.bars; ++bar) {
    double seconds = 16 * stepSeconds;
    Signal pad(seconds + 0.4, rate);
    for (int offset : chordAt(bar)) {
      double hz = noteHz(song.root + offset);
      for (double detune : {0.996, 1.004})
        addTone(pad, 0, seconds + 0.4,
                {.wave = song.padWave,
                 .from = hz * detune,
                 .to = hz * detune,
                 .gain = 0.15,
                 .env = {.attack = 0.12, .hold = seconds - 0.1, .decay = 0.4}});
    }
    applyFilter(pad, {FilterKind::Lowpass, 1100, 1100, 0.7});
    out.mixWrapped(pad, bar * seconds, song.padLevel);
  }

  // Melody: a phrase of chord-tone choices made once and replayed over each
  // bar's chord, so it repeats as a tune while following the harmony; every
  // fourth phrase lifts its lower notes an octave.
  Random random(song.seed);
  size_t rhythm = std::max<size_t>(16, song.melody.size());
  // Small steps up and down the chord read as a tune; free jumps do not.
  std::vector<int> picks(rhythm);
  int walk = 2;
  for (auto& p : picks) {
    walk = std::clamp(walk + int(random.next() % 5) - 2, 0, 5);
    p = walk;
  }
  int phraseSteps = int(rhythm) * 2;
  for (int i = song.melodyFromBar * 16; i < steps; ++i) {
    int inRhythm = i % int(rhythm);
    if (stepOf(song.melody, inRhythm) != 'x') continue;
    int length = 1;
    while (length < 6 && stepOf(song.melody, inRhythm + length) == '.') ++length;
    const auto& chord = chordAt(i / 16);
    int pick = picks[size_t(inRhythm)] + ((i / phraseSteps) % 2 == 1 && inRhythm > int(rhythm) / 2 ? 1 : 0);
    int octave = ((i / phraseSteps) % 4 == 3 && pick < int(chord.size())) ? 12 : 0;
    int note = song.root + 12 + octave + chord[size_t(pick) % chord.size()] + 12 * (pick / int(chord.size()));
    double seconds = length * stepSeconds * 0.85;
    Signal n(seconds + 0.25, rate);
    addTone(n, 0, seconds + 0.25,
            {.wave = song.leadWave,
             .from = noteHz(note),
             .to = noteHz(note),
             .gain = 0.5,
             .env = {.attack = 0.01, .hold = seconds * 0.6, .decay = 0.25},
             .vibratoHz = 5.5,
             .vibratoSemitones = 0.1});
    out.mixWrapped(n, i * stepSeconds, song.leadLevel);
    // A quiet echo a dotted eighth later.
    out.mixWrapped(n, (i + 3) * stepSeconds, song.leadLevel * 0.3);
  }

  out.saturate(1.2);
  out.normalize(0.8);
  return out;
}

}  // namespace assetgen::audio
