// SDL_mixer behind AudioBackend. Effects are decoded into chunks once; music
// streams from its file. The device opens on the first call, not before, so
// a program that never makes a sound never opens one.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"
#include "media_checks.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// The file's bytes when it is a WAV or MP3 of ours. The caller logs a sound
// that cannot be loaded, with its name.
bool readSoundFile(const std::string& path, std::string& bytes, SoundFormat& format) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  std::string problem;
  return bytes.size() <= size_t(64) << 20 && checkSoundFile(bytes, format, problem);
}

// The sound library SDL opens prints a page of lines to the terminal when it
// finds no sound card. Its error hook is set to one that prints nothing; the
// library is looked up, not linked, because SDL loads it only when present.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaDiagnostics() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(ErrorHandler);
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = SDL_LoadObject("libasound.so.2");
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler")))
    set(ignoreAlsaError);
  // Kept loaded: the hook must outlive every later use of the library.
}

class SdlAudio : public AudioBackend {
 public:
  ~SdlAudio() override { shutDown(); }

  // Without a device this fails quietly: the engine says once that sound is off.
  bool start() override {
    // The stop signals are ours (stop_signals.h), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    silenceAlsaDiagnostics();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audioInit_ = true;
    // The music and a few effects are MP3; without the decoder they are
    // reported as undecodable one by one, this says why.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
      logWarning("audio", std::string("no MP3 decoder: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      shutDown();
      return false;
    }
    deviceOpen_ = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    deviceChannels_ = std::max(channels, 1);
    Mix_AllocateChannels(kChannels);
    channelIds_.assign(kChannels, 0);
    channelGain_.assign(kChannels, 1.0f);
    return true;
  }

  bool loadEffect(const std::string& name, const std::string& path) override {
    if (!deviceOpen_) return false;
    std::string bytes;
    SoundFormat format;
    if (!readSoundFile(path, bytes, format)) return false;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!chunk) return false;
    unloadEffect(name);
    chunks_[name] = chunk;
    return true;
  }

  void unloadEffect(const std::string& name) override {
    // Mix_FreeChunk halts the channels that play the chunk before freeing it.
    auto range = pitched_.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) Mix_FreeChunk(it->second.chunk);
    pitched_.erase(range.first, range.second);
    if (auto it = chunks_.find(name); it != chunks_.end()) {
      Mix_FreeChunk(it->second);
      chunks_.erase(it);
    }
  }

  bool playEffect(unsigned id, const std::string& name, const EffectParams& params) override {
    auto it = chunks_.find(name);
    if (it == chunks_.end()) return false;
    Mix_Chunk* chunk =
        std::abs(params.pitch - 1.0f) < 0.005f ? it->second : pitchedChunk(name, it->second, params.pitch);
    if (!chunk) return false;
    // Volume and panning are set before the channel starts, so not even the
    // first samples play at the previous sound's settings.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) {
      logOnce("audio:channels", LogLevel::Warning, "audio",
              "all effect channels busy; an effect was dropped");
      return false;
    }
    channelIds_[channel] = id;
    channelGain_[channel] = params.gain;
    Mix_Volume(channel, volumeOf(params.gain));
    // Full level on the near side, the far side fades out.
    float left = std::min(1.0f, 1.0f - params.pan), right = std::min(1.0f, 1.0f + params.pan);
    Mix_SetPanning(channel, Uint8(left * 255.0f), Uint8(right * 255.0f));
    if (Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) != channel) {
      channelIds_[channel] = 0;
      return false;
    }
    return true;
  }

  void stopEffect(unsigned id) override {
    if (int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
  }
  void pauseEffect(unsigned id) override {
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
  }
  void resumeEffect(unsigned id) override {
    if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
  }
  void stopAllEffects() override {
    if (deviceOpen_) Mix_HaltChannel(-1);
  }
  void pauseAllEffects() override {
    if (deviceOpen_) Mix_Pause(-1);
  }
  void resumeAllEffects() override {
    if (deviceOpen_) Mix_Resume(-1);
  }
  bool isEffectPlaying(unsigned id) const override {
    int channel = channelOf(id);
    return channel >= 0 && !Mix_Paused(channel);
  }
  void setEffectsVolume(float volume) override {
    effectsVolume_ = volume;
    if (!deviceOpen_) return;
    for (int channel = 0; channel < kChannels; ++channel)
      Mix_Volume(channel, volumeOf(channelGain_[channel]));
  }

  bool loadMusic(const std::string& name, const std::string& path) override {
    if (!deviceOpen_) return false;
    std::string bytes;
    SoundFormat format;
    if (!readSoundFile(path, bytes, format)) return false;
    // Streams from the file, decoded only as the format just checked.
    Mix_Music* music = Mix_LoadMUSType_RW(SDL_RWFromFile(path.c_str(), "rb"),
                                          format == SoundFormat::Wav ? MUS_WAV : MUS_MP3, 1);
    if (!music) return false;
    unloadMusic(name);
    music_[name] = music;
    return true;
  }

  void unloadMusic(const std::string& name) override {
    auto it = music_.find(name);
    if (it == music_.end()) return;
    if (it->second == playing_) stopMusic();
    Mix_FreeMusic(it->second);
    music_.erase(it);
  }

  bool playMusic(const std::string& name, bool loop) override {
    auto it = music_.find(name);
    if (it == music_.end()) return false;
    if (Mix_PlayMusic(it->second, loop ? -1 : 0) != 0) {
      logOnce("audio:music:" + name, LogLevel::Error, "audio",
              "cannot play \"" + name + "\": " + Mix_GetError());
      return false;
    }
    Mix_VolumeMusic(int(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
    playing_ = it->second;
    return true;
  }

  void stopMusic() override {
    if (deviceOpen_) Mix_HaltMusic();
    playing_ = nullptr;
  }
  void pauseMusic() override {
    if (deviceOpen_) Mix_PauseMusic();
  }
  void resumeMusic() override {
    if (deviceOpen_) Mix_ResumeMusic();
  }
  bool isMusicPlaying() const override { return deviceOpen_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }
  void setMusicVolume(float volume) override {
    musicVolume_ = volume;
    if (deviceOpen_) Mix_VolumeMusic(int(std::lround(volume * MIX_MAX_VOLUME)));
  }

 private:
  struct Pitched {
    float pitch;
    Mix_Chunk* chunk;
  };

  int volumeOf(float gain) const { return int(std::lround(gain * effectsVolume_ * MIX_MAX_VOLUME)); }

  // The channel that plays `id` now, or -1 once it ended or was reused.
  int channelOf(unsigned id) const {
    if (!deviceOpen_ || id == 0) return -1;
    for (int channel = 0; channel < kChannels; ++channel)
      if (channelIds_[channel] == id) return Mix_Playing(channel) ? channel : -1;
    return -1;
  }

  // SDL_mixer has no pitch control: a pitched sound is the chunk resampled
  // once (linear interpolation) and kept beside the original.
  Mix_Chunk* pitchedChunk(const std::string& name, Mix_Chunk* source, float pitch) {
    auto range = pitched_.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
      if (std::abs(it->second.pitch - pitch) < 0.005f) return it->second.chunk;
    const auto* samples = reinterpret_cast<const Sint16*>(source->abuf);
    size_t frames = source->alen / (sizeof(Sint16) * size_t(deviceChannels_));
    size_t outFrames = size_t(double(frames) / pitch);
    if (frames < 2 || outFrames < 1) return source;
    size_t bytes = outFrames * size_t(deviceChannels_) * sizeof(Sint16);
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
    if (!out) return nullptr;
    for (size_t f = 0; f < outFrames; ++f) {
      double at = double(f) * pitch;
      size_t i = std::min(size_t(at), frames - 2);
      double t = std::min(at - double(i), 1.0);
      for (int c = 0; c < deviceChannels_; ++c) {
        double a = samples[i * deviceChannels_ + c], b = samples[(i + 1) * deviceChannels_ + c];
        out[f * deviceChannels_ + c] = Sint16(std::lround(a + (b - a) * t));
      }
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), Uint32(bytes));
    if (!chunk) {
      SDL_free(out);
      return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    chunk->volume = source->volume;
    pitched_.emplace(name, Pitched{pitch, chunk});
    return chunk;
  }

  void shutDown() {
    if (deviceOpen_) {
      Mix_HaltMusic();
      Mix_HaltChannel(-1);
      for (auto& [name, music] : music_) Mix_FreeMusic(music);
      for (auto& [name, pitched] : pitched_) Mix_FreeChunk(pitched.chunk);
      for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
      Mix_CloseAudio();
    }
    music_.clear();
    pitched_.clear();
    chunks_.clear();
    playing_ = nullptr;
    if (audioInit_) {
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // the last one out
    }
    deviceOpen_ = audioInit_ = false;
  }

  bool audioInit_ = false;
  bool deviceOpen_ = false;
  int deviceChannels_ = 2;
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::multimap<std::string, Pitched> pitched_;
  std::map<std::string, Mix_Music*> music_;
  Mix_Music* playing_ = nullptr;
  std::vector<unsigned> channelIds_;
  std::vector<float> channelGain_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSdlAudioBackend() { return std::make_unique<SdlAudio>(); }

}  // namespace engine
