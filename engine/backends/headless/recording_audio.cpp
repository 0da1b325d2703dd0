/*
 * Answers audio calls without making a sound: loading and playing always report success, and what
 * was asked for goes into lists and counters to be read back. Looping effects stay in looping_ by
 * id until they are stopped, while one-shot effects are noted as plays and not tracked further.
 * The history lists are trimmed, but the counts per name run on until clearHistory().
 */
#include "engine/recording_audio.h"

namespace engine {
namespace {

// Drops the older half once a list is twice the kept length: amortised, no
// list outgrows its bound.
template <typename T>
void keepRecent(std::vector<T>& list) {
  // Trimming comes before the caller's push, so with a bound of 100 a list of 200 keeps its newest
  // 100 and then grows to 101.
  if (list.size() >= 2 * RecordingAudio::kRecentHistory)
    list.erase(list.begin(), list.end() - RecordingAudio::kRecentHistory);
}

}  // namespace

int RecordingAudio::effectCount(const std::string& name) const {
  auto it = playsByName_.find(name);
  return it == playsByName_.end() ? 0 : it->second;
}

std::vector<std::string> RecordingAudio::effectNames() const {
  std::vector<std::string> names;
  names.reserve(plays_.size());
  for (const EffectPlay& play : plays_) names.push_back(play.name);
  return names;
}

// Forgets past calls but not the present state: what is loaded, looping, paused or set as music
// stays as it was.
void RecordingAudio::clearHistory() {
  plays_.clear();
  playsByName_.clear();
  playCount_ = 0;
  stopped_.clear();
  effectLoads_.clear();
  stopAllCount_ = 0;
  musicStarts_ = 0;
}

bool RecordingAudio::loadEffect(const std::string& name, const std::string&) {
  loadedEffects_.insert(name);
  keepRecent(effectLoads_);
  effectLoads_.push_back(name);
  return true;
}

void RecordingAudio::unloadEffect(const std::string& name) {
  // Unloading stops what still plays that sound, as a real mixer must.
  std::vector<unsigned> playing;
  // The ids are gathered first because stopEffect() erases from looping_, which would invalidate
  // this loop's iterator.
  for (const auto& [id, loopName] : looping_)
    if (loopName == name) playing.push_back(id);
  for (unsigned id : playing) stopEffect(id);
  loadedEffects_.erase(name);
}

bool RecordingAudio::playEffect(unsigned id, const std::string& name, const EffectParams& params) {
  keepRecent(plays_);
  plays_.push_back({id, name, params});
  ++playCount_;
  ++playsByName_[name];
  if (params.loop) looping_.insert_or_assign(id, name);
  return true;
}

void RecordingAudio::stopEffect(unsigned id) {
  // An id that is not looping leaves no entry in stopped_, so stopping the same loop twice is
  // recorded once.
  if (!looping_.erase(id)) return;
  pausedIds_.erase(id);
  keepRecent(stopped_);
  stopped_.push_back(id);
}

void RecordingAudio::pauseEffect(unsigned id) {
  if (looping_.count(id)) pausedIds_.insert(id);
}

void RecordingAudio::resumeEffect(unsigned id) { pausedIds_.erase(id); }

void RecordingAudio::stopAllEffects() {
  ++stopAllCount_;
  for (const auto& [id, name] : looping_) {
    keepRecent(stopped_);
    stopped_.push_back(id);
  }
  looping_.clear();
  pausedIds_.clear();
}

void RecordingAudio::resumeAllEffects() {
  allPaused_ = false;
  pausedIds_.clear();
}

bool RecordingAudio::isEffectPlaying(unsigned id) const {
  return looping_.count(id) && !pausedIds_.count(id) && !allPaused_;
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
  // An empty name means no music, so there is nothing to pause.
  if (!music_.empty()) musicPaused_ = true;
}

}  // namespace engine
