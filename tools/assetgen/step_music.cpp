// The background music of every screen, looping tracks encoded to MP3 in
// "Sounds": the menu theme, two battle tunes, the upgrade shop and the boss.
#include <string>
#include <vector>

#include "audio/encode.h"
#include "audio/music.h"
#include "step.h"

namespace assetgen {
namespace {

using namespace audio;

struct Track {
  const char* name;
  Song song;
};

// Chords are semitones from each song's root note.
std::vector<Track> tracks() {
  std::vector<Track> all;
  {
    // Menus, level map, about and help: a creeping minor groove, not too busy.
    Song s;
    s.bpm = 112, s.root = 57, s.seed = 11;
    s.chords = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};
    s.kick = "x.......x..x....";
    s.hat = "..x...x...x...x.";
    s.bass = "x..x..x.x..x..o.";
    s.melody = "x..x..x...x.x...x.....x.x..x....";
    s.leadWave = Wave::Triangle, s.padWave = Wave::Saw;
    s.bassDrive = 1.2;
    all.push_back({"Main menu 2.mp3", s});
  }
  {
    // Battle: fast, four on the floor, driving eighth-note bass.
    Song s;
    s.bpm = 140, s.root = 52, s.seed = 21;
    s.chords = {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {0, 3, 7}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-1, 3, 6}};
    s.kick = "x...x...x...x...";
    s.hat = "x.xxx.xxx.xxx.xx";
    s.bass = "x.x.x.o.x.x.x.o.";
    s.melody = "x.x.x...x..x.x..x...x.x.x.......";
    s.leadWave = Wave::Pulse;
    s.bassDrive = 2.0;
    s.bars = 24;  // every track loops for at least 30 s
    all.push_back({"In game 1.mp3", s});
  }
  {
    // Battle, the other tune: syncopated, with a major fifth chord for tension.
    Song s;
    s.bpm = 132, s.root = 50, s.seed = 31;
    s.chords = {{0, 3, 7}, {-4, 0, 5}, {-2, 2, 5}, {-5, -1, 2}};
    s.kick = "x..x..x...x..x..";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.bass = "x..x..x...x.o.f.";
    s.melody = "x..x..x.x...x.x.x..x..x.x.x.....";
    s.leadWave = Wave::Saw, s.padWave = Wave::Square;
    s.leadLevel = 0.45;
    s.bassDrive = 1.8;
    s.bars = 20;
    all.push_back({"In game 2.mp3", s});
  }
  {
    // Upgrade shop: major, bouncy, relaxed.
    Song s;
    s.bpm = 104, s.root = 60, s.seed = 41;
    s.chords = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
    s.kick = "x.......x.......";
    s.hat = "..x...x...x...x.";
    s.bass = "x...f...x...o...";
    s.melody = "x.x.x...x.x.x...x...x.x.x.......";
    s.leadWave = Wave::Triangle, s.padWave = Wave::Triangle;
    s.padLevel = 0.7;
    s.bassWave = Wave::Triangle, s.bassDrive = 1.0;
    s.melodyFromBar = 2;
    all.push_back({"In game 3.mp3", s});
  }
  {
    // Boss: heavy and fast, a half-step chord climb over a gritty bass.
    Song s;
    s.bpm = 156, s.root = 48, s.seed = 51;
    s.chords = {{0, 3, 7}, {1, 5, 8}, {0, 3, 7}, {-1, 2, 5, 8}};
    s.kick = "x.x.x...x.x.x.x.";
    s.snare = "....x.......x..x";
    s.hat = "xxxxxxxxxxxxxxxx";
    s.bass = "x.x.x.x.x.x.o.x.";
    s.melody = "x...x...x.x.x...x...x...xxx.x...";
    s.leadWave = Wave::Square, s.padWave = Wave::Saw;
    s.leadLevel = 0.45, s.padLevel = 0.6;
    s.bassDrive = 3.0;
    s.bars = 20;
    all.push_back({"Boss 2.mp3", s});
  }
  return all;
}

void runMusic(const Context& ctx) {
  for (const auto& t : tracks())
    writeFileIfChanged(ctx.sounds() / t.name, mp3Bytes(renderSong(t.song, kEffectRate), 48));
}

}  // namespace
ASSETGEN_STEP(music, "music", 20, runMusic);
}  // namespace assetgen
