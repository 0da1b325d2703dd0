/*
 * Checks sound effects, music and volume through the shared Audio instance, using small files
 * written into a temporary asset folder. Calls go from Audio through the file lookup to a backend;
 * here that is mostly a recorder, whose lists and counters the tests compare with what they asked
 * for. Audio and FileLookup are process-wide, so set-up puts them in a known state and tear-down
 * clears it. The last two tests install an SDL backend after set-up and from then on ask
 * audio().recording() instead of using rec_.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/file_lookup.h"
#include "engine/log.h"
#include "engine/recording_audio.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit PCM WAV of a sine tone.
std::string toneWav(double seconds, int rate = 22050) {
  // WAV numbers are little-endian, so the low byte goes first: 22050 (0x5622) in four bytes
  // becomes 22 56 00 00.
  auto le = [](std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
  };
  // The fraction is dropped: 0.05 s at 22050 Hz is 1102 samples, or 2204 bytes. The RIFF size is
  // then 36 + 2204 = 2240, the file less its first eight bytes.
  uint32_t samples = uint32_t(seconds * rate);
  std::string wav = "RIFF";
  le(wav, 36 + samples * 2, 4);
  wav += "WAVEfmt ";
  le(wav, 16, 4);
  le(wav, 1, 2);  // PCM
  le(wav, 1, 2);  // mono
  le(wav, uint32_t(rate), 4);
  le(wav, uint32_t(rate) * 2, 4);
  le(wav, 2, 2);
  le(wav, 16, 2);
  wav += "data";
  le(wav, samples * 2, 4);
  // A negative sample goes through int16_t first, because converting a negative double straight to
  // an unsigned type is undefined. The peak of 8000 stays well inside the 16-bit range.
  for (uint32_t i = 0; i < samples; ++i)
    le(wav, uint16_t(int16_t(8000 * std::sin(i * 2 * M_PI * 440 / rate))), 2);
  return wav;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write("Sounds/zombie_die.wav", toneWav(0.05));
    write("Sounds/loop.wav", toneWav(0.05));
    write("Sounds/Main menu 2.mp3", "music bytes");
    write("Sounds/In game 1.mp3", "music bytes");
    FileLookup::instance().setAssetRoot(root_.string());
    FileLookup::instance().setSearchPaths({"1024x768 Tiny", "Sounds"});
    audio().useBackend(nullptr);
    // Volumes live on in the shared instance between tests; the clamping test, for one, ends with
    // both at 0.
    audio().setMusicVolume(1);
    audio().setEffectsVolume(1);
    rec_ = audio().recording();
    ASSERT_NE(rec_, nullptr);
  }
  void TearDown() override {
    audio().useBackend(nullptr);
    FileLookup::instance().setSearchPaths({});
    FileLookup::instance().setAssetRoot("");
  }
  void write(const std::string& relative, const std::string& content) { root_.write(relative, content); }
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const auto& line : log_.lines())
      if (line.level >= LogLevel::Warning) out.push_back(line.text());
    return out;
  }
  static Audio& audio() { return Audio::instance(); }

  testsupport::TempDir root_{"gd-audio"};
  testsupport::LogCapture log_;
  RecordingAudio* rec_ = nullptr;
};

TEST_F(AudioTest, EffectsResolveThroughTheLookupAndLoadOnce) {
  unsigned a = audio().playEffect("zombie_die.wav");
  unsigned b = audio().playEffect("Sounds/loop.wav", true, 1.5f, -0.5f, 0.25f);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  ASSERT_EQ(rec_->effectPlays().size(), 2u);
  const auto& played = rec_->effectPlays()[1];
  EXPECT_EQ(played.id, b);
  EXPECT_TRUE(played.params.loop);
  EXPECT_FLOAT_EQ(played.params.pitch, 1.5f);
  EXPECT_FLOAT_EQ(played.params.pan, -0.5f);
  EXPECT_FLOAT_EQ(played.params.gain, 0.25f);

  // Replays come from the decoded data: the file is not needed any more.
  fs::remove(root_ / "Sounds/zombie_die.wav");
  // The lookup forgets its cached answers too, so neither the file nor a remembered path is left
  // to explain the replay that follows.
  FileLookup::instance().purgeCache();
  EXPECT_NE(audio().playEffect("zombie_die.wav"), 0u);
  EXPECT_EQ(rec_->effectNames(),
            (std::vector<std::string>{"zombie_die.wav", "Sounds/loop.wav", "zombie_die.wav"}));
  EXPECT_EQ(missingAssetCount(), 0);

  // Once unloaded, the next play looks for the file again.
  audio().unloadEffect("zombie_die.wav");
  EXPECT_EQ(rec_->loadedEffects().count("zombie_die.wav"), 0u);
  EXPECT_EQ(audio().playEffect("zombie_die.wav"), 0u);
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"sound: zombie_die.wav"});
}

TEST_F(AudioTest, MissingEffectGivesIdZeroAndIsReportedOnce) {
  audio().preloadEffect("bubble.wav");
  EXPECT_EQ(audio().playEffect("bubble.wav"), 0u);
  EXPECT_EQ(audio().playEffect("bubble.wav"), 0u);
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"sound: bubble.wav"});
  EXPECT_TRUE(rec_->effectPlays().empty());
  audio().stopEffect(0);  // harmless
  EXPECT_FALSE(audio().isEffectPlaying(0));
}

TEST_F(AudioTest, EffectsStopPauseAndResumeByIdAndAll) {
  unsigned laser = audio().playEffect("loop.wav", true);
  unsigned shield = audio().playEffect("loop.wav", true);
  unsigned once = audio().playEffect("zombie_die.wav");
  EXPECT_TRUE(audio().isEffectPlaying(laser));
  EXPECT_FALSE(audio().isEffectPlaying(once));  // a one-shot is over at once here

  audio().pauseEffect(laser);
  EXPECT_TRUE(rec_->isEffectPaused(laser));
  EXPECT_FALSE(audio().isEffectPlaying(laser));
  audio().resumeEffect(laser);
  EXPECT_TRUE(audio().isEffectPlaying(laser));

  audio().stopEffect(laser);
  audio().stopEffect(laser);  // a second stop records nothing
  EXPECT_EQ(rec_->stoppedEffects(), std::vector<unsigned>{laser});

  audio().pauseAllEffects();
  EXPECT_TRUE(rec_->allEffectsPaused());
  EXPECT_FALSE(audio().isEffectPlaying(shield));
  audio().resumeAllEffects();
  EXPECT_TRUE(audio().isEffectPlaying(shield));
  audio().stopAllEffects();
  EXPECT_EQ(rec_->stopAllCount(), 1);
  // Stop-all adds shield's id alone: laser was already stopped and the one-shot had ended, so
  // neither gets an entry here.
  EXPECT_EQ(rec_->stoppedEffects(), (std::vector<unsigned>{laser, shield}));
  EXPECT_FALSE(audio().isEffectPlaying(shield));
}

// A huge wave plays a sound with every shot for as long as it lasts: the
// counts stay exact, the history only recent, and a loop started long ago
// still stops with its sound.
TEST_F(AudioTest, ALongRunKeepsExactCountsAndOnlyARecentHistory) {
  const unsigned longLoop = audio().playEffect("loop.wav", true);
  constexpr int kShots = 50'000;
  for (int i = 0; i < kShots; ++i) audio().playEffect("zombie_die.wav");
  EXPECT_EQ(rec_->effectCount("zombie_die.wav"), kShots);
  EXPECT_EQ(rec_->effectCount("loop.wav"), 1);
  EXPECT_EQ(rec_->effectPlayCount(), kShots + 1);
  // The history may hold from one to just under two times kRecentHistory entries, which leaves
  // room to trim it in batches instead of on each play.
  EXPECT_GE(rec_->effectPlays().size(), RecordingAudio::kRecentHistory);
  EXPECT_LT(rec_->effectPlays().size(), 2 * RecordingAudio::kRecentHistory);
  EXPECT_EQ(rec_->effectPlays().back().name, "zombie_die.wav");
  EXPECT_TRUE(audio().isEffectPlaying(longLoop));
  // Unloading a sound also stops its loop. That loop was the first of 50,001 plays, so the backend
  // cannot count on finding it in the recent history.
  audio().unloadEffect("loop.wav");
  EXPECT_FALSE(audio().isEffectPlaying(longLoop));
  EXPECT_EQ(rec_->stoppedEffects().back(), longLoop);
  rec_->clearHistory();
  EXPECT_EQ(rec_->effectCount("zombie_die.wav"), 0);
}

TEST_F(AudioTest, MusicChannel) {
  audio().preloadMusic("In game 1.mp3");
  EXPECT_EQ(rec_->loadedMusic().count("In game 1.mp3"), 1u);
  EXPECT_EQ(rec_->music(), "");

  audio().playMusic("Main menu 2.mp3", true);
  EXPECT_EQ(audio().currentMusic(), "Main menu 2.mp3");
  EXPECT_TRUE(rec_->musicLoops());
  EXPECT_TRUE(audio().isMusicPlaying());
  audio().pauseMusic();
  EXPECT_FALSE(audio().isMusicPlaying());
  EXPECT_EQ(audio().currentMusic(), "Main menu 2.mp3");
  audio().resumeMusic();
  EXPECT_TRUE(audio().isMusicPlaying());

  audio().playMusic("In game 1.mp3", false);
  EXPECT_EQ(rec_->music(), "In game 1.mp3");
  EXPECT_FALSE(rec_->musicLoops());
  EXPECT_EQ(rec_->musicStarts(), 2);

  audio().stopMusic();
  EXPECT_EQ(audio().currentMusic(), "");
  EXPECT_FALSE(audio().isMusicPlaying());
  EXPECT_EQ(rec_->loadedMusic().count("In game 1.mp3"), 1u);  // kept for the next start

  audio().playMusic("In game 1.mp3", true);
  // Passing true also releases the loaded tune, unlike the plain stop above.
  audio().stopMusic(true);
  EXPECT_EQ(rec_->loadedMusic().count("In game 1.mp3"), 0u);

  // A missing tune silences the channel rather than leaving the old one on.
  audio().playMusic("Main menu 2.mp3", true);
  audio().playMusic("Boss 2.mp3", true);
  EXPECT_EQ(audio().currentMusic(), "");
  EXPECT_FALSE(audio().isMusicPlaying());
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"music: Boss 2.mp3"});
}

TEST_F(AudioTest, VolumesAreClampedAndReachTheBackend) {
  // The limits are 0 and 1: 0.5 is kept, 2 becomes 1 and -1 becomes 0. NaN needs care because
  // ordered comparisons with it are false; it must end as silence.
  struct Case {
    float asked, kept;
  } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
  for (const Case& c : cases) {
    audio().setMusicVolume(c.asked);
    audio().setEffectsVolume(c.asked);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), c.kept);
    EXPECT_FLOAT_EQ(rec_->musicVolume(), c.kept);
    EXPECT_FLOAT_EQ(rec_->effectsVolume(), c.kept);
  }
  // A NaN pitch falls back to normal speed, 1, not to 0 as a volume does; pan 7 and gain 3 are cut
  // to their upper limit of 1.
  audio().playEffect("loop.wav", false, NAN, 7.0f, 3.0f);
  const EffectParams& p = rec_->effectPlays().back().params;
  EXPECT_FLOAT_EQ(p.pitch, 1.0f);
  EXPECT_FLOAT_EQ(p.pan, 1.0f);
  EXPECT_FLOAT_EQ(p.gain, 1.0f);
}

// Sets SDL_AUDIODRIVER, from which SDL picks its audio driver, for the life of the object. Create
// it before the backend opens its device, or the choice comes too late. A variable that was set
// but empty counts as unset and is removed at the end.
class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* driver) {
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = getenv("SDL_AUDIODRIVER")) saved_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~ScopedAudioDriver() {
    saved_.empty() ? unsetenv("SDL_AUDIODRIVER") : setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
  }

 private:
  std::string saved_;
};

TEST_F(AudioTest, SdlBackendPlaysThroughTheDummyDriver) {
  ScopedAudioDriver driver("dummy");
  // Lasts 0.2 s, longer than the fixture's 0.05 s tones, so that the one-shot is still sounding
  // when isEffectPlaying is asked.
  write("Sounds/short.wav", toneWav(0.2));
  // Has the RIFF and WAVE marks but no format or data chunk: the file is found, yet decoding it
  // fails.
  write("Sounds/broken.wav", "RIFF....WAVEjunk");
  audio().useBackend(makeSdlAudioBackend());

  unsigned id = audio().playEffect("short.wav");
  ASSERT_NE(id, 0u);
  EXPECT_EQ(audio().recording(), nullptr);
  EXPECT_TRUE(audio().isEffectPlaying(id));
  unsigned pitched = audio().playEffect("short.wav", false, 2.0f, 0.5f, 0.5f);
  EXPECT_NE(pitched, 0u);
  unsigned looping = audio().playEffect("short.wav", true);
  audio().stopEffect(looping);
  EXPECT_FALSE(audio().isEffectPlaying(looping));

  audio().playMusic("short.wav", true);
  EXPECT_TRUE(audio().isMusicPlaying());
  audio().pauseMusic();
  EXPECT_FALSE(audio().isMusicPlaying());
  audio().resumeMusic();
  EXPECT_TRUE(audio().isMusicPlaying());
  audio().stopMusic(true);
  EXPECT_FALSE(audio().isMusicPlaying());

  EXPECT_EQ(audio().playEffect("broken.wav"), 0u);
  // A single warning means that the broken file was reported once and that the dummy driver caused
  // no fallback message.
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_NE(warnings()[0].find("broken.wav"), std::string::npos) << warnings()[0];

  // The one-shot ends by itself once the device has consumed it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // SDL consumes the sound on another thread, so its end is awaited by polling every 20 ms; the 5
  // s limit turns a sound that never ends into a failure, not a hang.
  while (audio().isEffectPlaying(id) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(audio().isEffectPlaying(id));
}

TEST_F(AudioTest, SdlBackendWithoutADeviceFallsBackToRecording) {
  ScopedAudioDriver driver("no-such-driver");
  audio().useBackend(makeSdlAudioBackend());
  // The first play must succeed and be kept by the fallback recorder, which is why two plays are
  // counted at the end.
  EXPECT_NE(audio().playEffect("zombie_die.wav"), 0u);
  EXPECT_NE(audio().recording(), nullptr);
  audio().playEffect("zombie_die.wav");
  int fallbackWarnings = 0;
  for (const auto& line : warnings())
    fallbackWarnings += line.find("no sound device was found: the game plays silently") != std::string::npos;
  EXPECT_EQ(fallbackWarnings, 1) << "said once, in words a player understands";
  EXPECT_EQ(audio().recording()->effectPlays().size(), 2u);
}

}  // namespace
