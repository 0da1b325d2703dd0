/*
 * Plays music and effects by file name through a replaceable AudioBackend. backend() starts that
 * backend on first use, falls back to a RecordingAudio when it cannot start, and hands over the
 * stored volumes. ensureMusic and ensureEffect load a name once and remember the outcome, failures
 * included, so a bad file is not tried again at every play.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/file_lookup.h"
#include "engine/log.h"
#include "engine/recording_audio.h"

namespace engine {
namespace {

float clamp01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN gives 0

}  // namespace

Audio& Audio::instance() {
  static Audio audio;
  return audio;
}

Audio::Audio() : backend_(std::make_unique<RecordingAudio>()) {}

Audio::~Audio() = default;

// Null selects a RecordingAudio. What was loaded belonged to the old backend, so the records are
// cleared; the volumes stay and reach the new backend when it starts at its next use.
void Audio::useBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudio>();
  started_ = false;
  effects_.clear();
  music_.clear();
  currentMusic_.clear();
}

// Starts the backend if needed, so the answer reflects a fallback too. Null when another kind of
// backend is running.
RecordingAudio* Audio::recording() { return dynamic_cast<RecordingAudio*>(&backend()); }

AudioBackend& Audio::backend() {
  if (!started_) {
    started_ = true;
    if (!backend_->start()) {
      logOnce("audio:no-device", LogLevel::Warning, "audio",
              "no sound device was found: the game plays silently");
      backend_ = std::make_unique<RecordingAudio>();
      backend_->start();
    }
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
  }
  return *backend_;
}

// The result points at the key inside effects_, so it must not be held across unloadEffect or
// useBackend, which erase it. Null means the load failed, now or earlier.
const std::string* Audio::ensureEffect(std::string_view name) {
  if (auto it = effects_.find(name); it != effects_.end()) return it->second ? &it->first : nullptr;
  std::string path = FileLookup::instance().fullPathFor(name);
  bool loaded = false;
  if (path.empty()) {
    reportMissingAsset("sound", name);
  } else {
    loaded = backend().loadEffect(std::string(name), path);
    if (!loaded) logOnce("audio:decode:" + path, LogLevel::Error, "audio", "cannot decode \"" + path + "\"");
  }
  auto it = effects_.emplace(std::string(name), loaded).first;
  return loaded ? &it->first : nullptr;
}

// A failed load stays on record until useBackend clears the map.
bool Audio::ensureMusic(std::string_view name) {
  if (auto it = music_.find(name); it != music_.end()) return it->second;
  std::string path = FileLookup::instance().fullPathFor(name);
  bool loaded = false;
  if (path.empty()) {
    reportMissingAsset("music", name);
  } else {
    loaded = backend().loadMusic(std::string(name), path);
    if (!loaded) logOnce("audio:decode:" + path, LogLevel::Error, "audio", "cannot decode \"" + path + "\"");
  }
  music_.emplace(std::string(name), loaded);
  return loaded;
}

// The old music stops first, so a name that cannot be loaded leaves silence. currentMusic_ is set
// only once the backend has accepted the new piece.
void Audio::playMusic(std::string_view name, bool loop) {
  backend().stopMusic();
  currentMusic_.clear();
  if (!ensureMusic(name)) return;
  std::string key(name);
  if (backend().playMusic(key, loop)) currentMusic_ = std::move(key);
}

// Only the current music's data is released; other preloaded pieces stay. The name is needed for
// that, so it is cleared last.
void Audio::stopMusic(bool releaseData) {
  backend().stopMusic();
  if (releaseData && !currentMusic_.empty()) {
    backend().unloadMusic(currentMusic_);
    music_.erase(currentMusic_);
  }
  currentMusic_.clear();
}

void Audio::pauseMusic() { backend().pauseMusic(); }
void Audio::resumeMusic() { backend().resumeMusic(); }
bool Audio::isMusicPlaying() { return backend().isMusicPlaying(); }

void Audio::setMusicVolume(float volume) {
  // Stored before the call, so a backend that starts right here already gets the new value.
  musicVolume_ = clamp01(volume);
  backend().setMusicVolume(musicVolume_);
}

void Audio::preloadMusic(std::string_view name) { ensureMusic(name); }

unsigned Audio::playEffect(std::string_view name, bool loop, float pitch, float pan, float gain) {
  // The cached name goes to the backend: no string is built per play.
  const std::string* loadedName = ensureEffect(name);
  if (!loadedName) return 0;
  // The counter wraps after 4294967295 to 0, which is skipped, so the next id is 1.
  if (++lastId_ == 0) ++lastId_;  // 0 means "not playing"
  EffectParams params;
  params.loop = loop;
  // Zero, negative and NaN pitch all fail the test and become 1, while 0.1 is raised to 0.25. For
  // pan, only NaN differs from itself, and it becomes the centre.
  params.pitch = pitch > 0.0f ? std::clamp(pitch, 0.25f, 4.0f) : 1.0f;
  params.pan = pan == pan ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  params.gain = clamp01(gain);
  return backend().playEffect(lastId_, *loadedName, params) ? lastId_ : 0;
}

// An id of 0 is ignored, so callers can pass on the result of a playEffect that failed.
void Audio::stopEffect(unsigned id) {
  if (id) backend().stopEffect(id);
}
void Audio::pauseEffect(unsigned id) {
  if (id) backend().pauseEffect(id);
}
void Audio::resumeEffect(unsigned id) {
  if (id) backend().resumeEffect(id);
}
void Audio::pauseAllEffects() { backend().pauseAllEffects(); }
void Audio::resumeAllEffects() { backend().resumeAllEffects(); }
void Audio::stopAllEffects() { backend().stopAllEffects(); }
bool Audio::isEffectPlaying(unsigned id) { return id && backend().isEffectPlaying(id); }

void Audio::setEffectsVolume(float volume) {
  effectsVolume_ = clamp01(volume);
  backend().setEffectsVolume(effectsVolume_);
}

void Audio::preloadEffect(std::string_view name) { ensureEffect(name); }

// Forgets a failed load as well, so the next play tries the file again. The backend is told before
// the erase because the name it receives lives in the entry.
void Audio::unloadEffect(std::string_view name) {
  auto it = effects_.find(name);
  if (it == effects_.end()) return;
  if (it->second) backend().unloadEffect(it->first);
  effects_.erase(it);
}

}  // namespace engine
