/*
 * Plays no sound but keeps books on what it was asked to do. Plays, loads and stops are appended
 * to histories, while sets of looping and paused ids model what is sounding now. A one-shot effect
 * enters the play history but not the looping set, so it does not count as playing.
 */
#include "engine/recording_audio.h"

namespace engine {

std::vector<std::string> RecordingAudio::effectNames() const {
  std::vector<std::string> names;
  names.reserve(plays_.size());
  for (const EffectPlay& play : plays_) names.push_back(play.name);
  return names;
}

// Running loops, loaded names and pauses are left alone, so isEffectPlaying answers the same
// before and after.
void RecordingAudio::clearHistory() {
  plays_.clear();
  stopped_.clear();
  effectLoads_.clear();
  stopAllCount_ = 0;
  musicStarts_ = 0;
}

bool RecordingAudio::loadEffect(const std::string& name, const std::string&) {
  loadedEffects_.insert(name);
  effectLoads_.push_back(name);
  return true;
}

// stopEffect changes the id sets and stopped_ but not plays_, so the loop over plays_ stays valid.
void RecordingAudio::unloadEffect(const std::string& name) {
  // Unloading stops what still plays that sound, as a real mixer must.
  for (const EffectPlay& play : plays_)
    if (play.name == name && loopingIds_.count(play.id)) stopEffect(play.id);
  loadedEffects_.erase(name);
}

bool RecordingAudio::playEffect(unsigned id, const std::string& name, const EffectParams& params) {
  plays_.push_back({id, name, params});
  if (params.loop) loopingIds_.insert(id);
  return true;
}

void RecordingAudio::stopEffect(unsigned id) {
  // A one-shot, an unknown id or a second stop erases nothing and so leaves no entry in stopped_.
  if (!loopingIds_.erase(id)) return;
  pausedIds_.erase(id);
  stopped_.push_back(id);
}

void RecordingAudio::pauseEffect(unsigned id) {
  if (loopingIds_.count(id)) pausedIds_.insert(id);
}

void RecordingAudio::resumeEffect(unsigned id) { pausedIds_.erase(id); }

void RecordingAudio::stopAllEffects() {
  ++stopAllCount_;
  // The ids are noted before the set is cleared; the call itself counts even when nothing loops.
  for (unsigned id : loopingIds_) stopped_.push_back(id);
  loopingIds_.clear();
  pausedIds_.clear();
}

void RecordingAudio::resumeAllEffects() {
  allPaused_ = false;
  pausedIds_.clear();
}

bool RecordingAudio::isEffectPlaying(unsigned id) const {
  return loopingIds_.count(id) && !pausedIds_.count(id) && !allPaused_;
}

bool RecordingAudio::loadMusic(const std::string& name, const std::string&) {
  loadedMusic_.insert(name);
  return true;
}

void RecordingAudio::unloadMusic(const std::string& name) {
  if (music_ == name) stopMusic();
  loadedMusic_.erase(name);
}

bool RecordingAudio::playMusic(const std::string& name, bool loop) {
  music_ = name;
  musicLoops_ = loop;
  musicPaused_ = false;
  ++musicStarts_;
  return true;
}

void RecordingAudio::stopMusic() {
  music_.clear();
  musicPaused_ = false;
}

void RecordingAudio::pauseMusic() {
  if (!music_.empty()) musicPaused_ = true;
}

}  // namespace engine
