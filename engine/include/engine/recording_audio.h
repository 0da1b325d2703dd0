#pragma once
// An audio backend that plays nothing and remembers what was asked of it:
// which effects started (with their settings), which were stopped or paused,
// what music is current. Tests and headless runs read it through
// Audio::recording(). A long run plays sounds without end, so it keeps exact
// counts and only the recent history (at least kRecentHistory entries of
// each list, at most twice that).
// With no clock behind it, a one-shot effect counts as finished at once; a
// looping one plays until stopped.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {

class RecordingAudio : public AudioBackend {
 public:
  struct EffectPlay {
    unsigned id;
    std::string name;
    EffectParams params;
  };

  static constexpr std::size_t kRecentHistory = 1024;

  // The recent plays, oldest first.
  const std::vector<EffectPlay>& effectPlays() const { return plays_; }
  std::vector<std::string> effectNames() const;  // names of effectPlays(), in order
  // Every play since the history was last cleared, of `name` or of any.
  int effectCount(const std::string& name) const;
  long long effectPlayCount() const { return playCount_; }
  const std::vector<unsigned>& stoppedEffects() const { return stopped_; }
  bool isEffectPaused(unsigned id) const { return pausedIds_.count(id) != 0; }
  bool allEffectsPaused() const { return allPaused_; }
  int stopAllCount() const { return stopAllCount_; }
  const std::set<std::string>& loadedEffects() const { return loadedEffects_; }
  // Every effect load the backend was asked for, in order.
  const std::vector<std::string>& effectLoads() const { return effectLoads_; }

  // The music started last, until it is stopped; "" when none.
  const std::string& music() const { return music_; }
  bool musicLoops() const { return musicLoops_; }
  bool isMusicPaused() const { return musicPaused_; }
  // How often music was started: tells a restart from music that kept playing.
  int musicStarts() const { return musicStarts_; }
  const std::set<std::string>& loadedMusic() const { return loadedMusic_; }
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }

  // Forgets the history of plays, loads and stops; loaded data and state stay.
  void clearHistory();

  bool start() override { return true; }
  bool loadEffect(const std::string& name, const std::string& path) override;
  void unloadEffect(const std::string& name) override;
  bool playEffect(unsigned id, const std::string& name, const EffectParams& params) override;
  void stopEffect(unsigned id) override;
  void pauseEffect(unsigned id) override;
  void resumeEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override { allPaused_ = true; }
  void resumeAllEffects() override;
  bool isEffectPlaying(unsigned id) const override;
  void setEffectsVolume(float volume) override { effectsVolume_ = volume; }

  bool loadMusic(const std::string& name, const std::string& path) override;
  void unloadMusic(const std::string& name) override;
  bool playMusic(const std::string& name, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override { musicPaused_ = false; }
  bool isMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
  void setMusicVolume(float volume) override { musicVolume_ = volume; }

 private:
  std::vector<EffectPlay> plays_;
  std::map<std::string, int, std::less<>> playsByName_;
  long long playCount_ = 0;
  std::vector<unsigned> stopped_;
  std::map<unsigned, std::string> looping_;  // started looping, not stopped: their names
  std::set<unsigned> pausedIds_;
  bool allPaused_ = false;
  int stopAllCount_ = 0;
  std::set<std::string> loadedEffects_;
  std::vector<std::string> effectLoads_;
  std::set<std::string> loadedMusic_;
  std::string music_;
  bool musicLoops_ = false;
  bool musicPaused_ = false;
  int musicStarts_ = 0;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
