#pragma once
// Music and sound effects for the whole game, under the player's music and
// sound switches. Remembers the tune it started so that screens sharing a
// tune hand over without restarting it.

#include <string>

class SoundManager {
 public:
  // Created on first use and kept for the whole process.
  static SoundManager* shareInstance();

  // Plays `name` once unless sound is off. Returns the effect's id (0 when
  // nothing started), for stopSoundEffectByID.
  unsigned playSoundEffect(const std::string& name);
  void loadSoundEffect(const std::string& name);
  void unloadSoundByName(const std::string& name);
  void stopSoundEffect();
  void stopSoundEffectByID(unsigned id);

  // Starts `name` unless music is off or it is already the current tune.
  void playSoundBackground(const std::string& name, bool loop);
  // Once, without looping, unless it is already the current tune.
  void playSoundBackground(const std::string& name);
  // Stops the music channel and forgets the current tune, so asking for it
  // again starts it from the beginning.
  void stopSoundBackground(bool release = false);
  void pauseBackgroundSound();
  void resumeBackgroundSound();
  const std::string& getCurrentMusic() const { return currentMusic_; }

  void playMusicMainMenu();
  void playMusicSelectLevel();
  void playMusicAbout();
  void playMusicHelp();
  void playMusicUpgrade();
  // `level` counts inside the world (0..5); the last one is the boss level.
  void playMusicInGame(int world, int level);

  // The battle's sound set; unloading also drops every sound a monster
  // kind's resources preloaded.
  void loadSoundMainGame();
  void unloadSoundMainGame();

 private:
  SoundManager() = default;

  std::string currentMusic_;
};
