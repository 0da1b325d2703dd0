#pragma once
// Sound for the whole program: one music channel and any number of short
// effects, each started effect known by an id. Names resolve through
// FileLookup and their data is decoded once, so replaying a sound never
// touches the disk. Main thread only.
//
// Where the sound goes is a backend: SDL_mixer (makeSdlAudioBackend) for a
// real device, RecordingAudio for tests and headless runs. Until a program
// picks one, sounds are recorded. A backend whose device cannot be opened is
// replaced by a recording one, with one warning.

#include <memory>
#include <string>
#include <string_view>

#include "engine/string_hash.h"

namespace engine {

struct EffectParams {
  bool loop = false;
  float pitch = 1.0f;  // playback speed factor
  float pan = 0.0f;    // -1 left .. 0 centre .. 1 right
  float gain = 1.0f;   // 0..1, times the effects volume
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Opens the device; called once, before anything else. False when there
  // is no usable device.
  virtual bool start() = 0;

  // Decodes the file at `path` and keeps it under `name`; false when it
  // cannot be decoded.
  virtual bool loadEffect(const std::string& name, const std::string& path) = 0;
  virtual void unloadEffect(const std::string& name) = 0;
  // Starts the loaded effect `name` as `id` (fresh, never 0).
  virtual bool playEffect(unsigned id, const std::string& name, const EffectParams& params) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void pauseEffect(unsigned id) = 0;
  virtual void resumeEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual bool isEffectPlaying(unsigned id) const = 0;
  virtual void setEffectsVolume(float volume) = 0;

  virtual bool loadMusic(const std::string& name, const std::string& path) = 0;
  virtual void unloadMusic(const std::string& name) = 0;
  // Replaces whatever music plays by the loaded music `name`.
  virtual bool playMusic(const std::string& name, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // Started, not finished, not paused.
  virtual bool isMusicPlaying() const = 0;
  virtual void setMusicVolume(float volume) = 0;
};

// The SDL_mixer backend; the device opens on first use.
std::unique_ptr<AudioBackend> makeSdlAudioBackend();

class RecordingAudio;

class Audio {
 public:
  static Audio& instance();

  // Drops every loaded sound and the current music, then uses `backend`.
  void useBackend(std::unique_ptr<AudioBackend> backend);
  // The active backend when it is a recording one, else null.
  RecordingAudio* recording();

  // Music. Starting music stops the one before it. A missing file is
  // reported as a missing asset and leaves the channel silent.
  void playMusic(std::string_view name, bool loop);
  void stopMusic(bool releaseData = false);
  void pauseMusic();
  void resumeMusic();
  bool isMusicPlaying();
  void setMusicVolume(float volume);  // clamped to 0..1
  float getMusicVolume() const { return musicVolume_; }
  void preloadMusic(std::string_view name);
  // The music last started; empty after a stop or a failed start.
  const std::string& currentMusic() const { return currentMusic_; }

  // Effects. playEffect returns the new effect's id, or 0 when the file is
  // missing (reported as a missing asset) or cannot be played.
  unsigned playEffect(std::string_view name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(unsigned id);
  void pauseEffect(unsigned id);
  void resumeEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  bool isEffectPlaying(unsigned id);
  void setEffectsVolume(float volume);  // clamped to 0..1
  float getEffectsVolume() const { return effectsVolume_; }
  void preloadEffect(std::string_view name);
  void unloadEffect(std::string_view name);

  ~Audio();

 private:
  Audio();
  AudioBackend& backend();
  // Loads `name` once; later calls answer from the cache (a miss included).
  // The cached name when the effect is loaded, else null.
  const std::string* ensureEffect(std::string_view name);
  bool ensureMusic(std::string_view name);

  std::unique_ptr<AudioBackend> backend_;
  bool started_ = false;
  StringMap<bool> effects_;  // name -> loaded (false: missing or undecodable)
  StringMap<bool> music_;
  std::string currentMusic_;
  unsigned lastId_ = 0;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
