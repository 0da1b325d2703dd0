/*
 * Drives the sound service against a recording backend, so what would be heard can be read back as
 * tune names, start counts and effect plays. The service, the audio engine, the data warehouse and
 * the random source are shared objects that outlive a single test, which is why the fixture resets
 * the tune and the history each time. Requests go from the service through the switches kept in
 * the warehouse to the audio engine and end in the backend's record. Sound files are empty, since
 * only their presence and names matter here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/RandomSource.h"
#include "app/SoundManager.h"
#include "data_test_sandbox.h"
#include "engine/audio.h"
#include "engine/recording_audio.h"

namespace {

// The battle's set in the order it is preloaded.
const std::vector<std::string> kBattleSounds = {"weapon_knife1.wav",
                                                "weapon_knife2.wav",
                                                "weapon_knife3.wav",
                                                "saw_cut_3.wav",
                                                "weapon_handgun.wav",
                                                "weapon_shotgun.wav",
                                                "weapon_firegun.wav",
                                                "weapon_thunder.wav",
                                                "weapon_grenade.wav",
                                                "button_6.wav",
                                                "win_1_unlock_item.wav",
                                                "Door hitting.wav",
                                                "Zombie die 1.wav",
                                                "Zombie die 2.wav",
                                                "bug die.wav",
                                                "pick_1.wav",
                                                "sfx_collect_cash.wav",
                                                "het dan 1.wav",
                                                "maybay 1.wav",
                                                "bom_3.wav",
                                                "drone.wav",
                                                "banlaser_3.wav",
                                                "aka.wav",
                                                "bubble.wav",
                                                "cut.mp3",
                                                "darst.mp3",
                                                "m_lose.mp3",
                                                "win.mp3",
                                                "Dong dat.wav",
                                                "upgrade.wav"};
// Loaded one by one with loadSoundEffect and not by the battle preload, yet unloadSoundMainGame
// has to release them too.
const std::vector<std::string> kBossSounds = {"Shield active.wav", "Xeno Queen die.wav", "Predator die.wav",
                                              "Ogre die.wav", "Nemesys die.wav"};
const std::vector<std::string> kMusic = {"Main menu 2.mp3", "In game 1.mp3", "In game 2.mp3", "In game 3.mp3",
                                         "Boss 2.mp3"};

// Tables and store from the data sandbox, every sound as an (undecoded) file,
// a fresh recording backend and no current tune.
class SoundService : public ::testing::Test {
 protected:
  // The order matters: the files exist before anything looks them up, and the recording backend is
  // in place before the tables load and the first sound call is made.
  void SetUp() override {
    for (const auto* list : {&kBattleSounds, &kBossSounds, &kMusic})
      for (const auto& name : *list) sandbox_.writeRaw("Sounds/" + name, "");
    sandbox_.writeRaw("Sounds/button_1.wav", "");
    // With both folders on the search path, tests and service can name a sound without its folder.
    engine::FileLookup::instance().setSearchPaths({"Data", "Sounds"});
    engine::Audio::instance().useBackend(std::make_unique<engine::RecordingAudio>());
    sandbox_.start();
    // The service remembers its current tune between tests. Left alone, a tune from the previous
    // test would make the next request for it count as already playing.
    sound().stopSoundBackground();
    // Forgets whatever the setup itself caused, so the counts in a test start from zero.
    rec().clearHistory();
  }
  void TearDown() override { sound().stopSoundBackground(); }

  static SoundManager& sound() { return *SoundManager::shareInstance(); }
  // Valid only while a recording backend is installed, because the result of recording() is
  // dereferenced unchecked. SetUp installs one before the first use.
  static engine::RecordingAudio& rec() { return *engine::Audio::instance().recording(); }
  DataWareHouse& warehouse() { return *DataWareHouse::getInstance(); }

  datatest::Sandbox sandbox_;
};

// Level 5 is the last level of a world and gets the boss tune whatever the world.
TEST_F(SoundService, ScreenMusicLoopsTheTuneOfEachScreen) {
  const struct {
    const char* screen;
    std::function<void()> play;
    const char* tune;
  } cases[] = {
      {"main menu", [] { sound().playMusicMainMenu(); }, "Main menu 2.mp3"},
      {"select level", [] { sound().playMusicSelectLevel(); }, "Main menu 2.mp3"},
      {"about", [] { sound().playMusicAbout(); }, "Main menu 2.mp3"},
      {"help", [] { sound().playMusicHelp(); }, "Main menu 2.mp3"},
      {"upgrade", [] { sound().playMusicUpgrade(); }, "In game 3.mp3"},
      {"boss level of world 0", [] { sound().playMusicInGame(0, 5); }, "Boss 2.mp3"},
      {"boss level of world 2", [] { sound().playMusicInGame(2, 5); }, "Boss 2.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    // The first four screens share one tune. Without this stop, the second to fourth would pass on
    // the music left over from the first, even if their call did nothing.
    sound().stopSoundBackground();
    c.play();
    EXPECT_EQ(rec().music(), c.tune);
    EXPECT_TRUE(rec().musicLoops());
    EXPECT_EQ(sound().getCurrentMusic(), c.tune);
  }
  // Every tune asked for was found among the files the fixture wrote.
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

// Level 4 is not a boss level, so the tune depends on a draw: 0 picks the first in-game tune and 1
// the second.
TEST_F(SoundService, OrdinaryLevelsPickAnInGameTuneByTheParityOfTheDraw) {
  for (long seed : {1L, 2L, 3L, 7L, 42L, 1000L}) {
    SCOPED_TRACE(seed);
    RandomSource::shared().seed(seed);
    // Looks ahead at the draw the service will get. Seeding again with the same number rewinds the
    // source, so playMusicInGame must use its first draw for the tune, and nothing in between may
    // draw.
    const bool odd = RandomSource::shared().next(2) != 0;
    RandomSource::shared().seed(seed);
    sound().stopSoundBackground();
    sound().playMusicInGame(2, 4);
    EXPECT_EQ(rec().music(), odd ? "In game 2.mp3" : "In game 1.mp3");
  }
}

// Four screens and a direct request by name all want the same tune, so only the first call starts
// it. A different tune replaces it at once, and the count goes to 2. After a stop the remembered
// name is empty, so the same tune starts again as number 3.
TEST_F(SoundService, TheCurrentTuneIsNotRestartedUntilMusicIsStopped) {
  sound().playMusicMainMenu();
  sound().playMusicSelectLevel();
  sound().playMusicHelp();
  sound().playMusicAbout();
  sound().playSoundBackground("Main menu 2.mp3");
  EXPECT_EQ(rec().musicStarts(), 1);

  sound().playMusicUpgrade();
  EXPECT_EQ(rec().musicStarts(), 2);
  EXPECT_EQ(rec().music(), "In game 3.mp3");

  sound().stopSoundBackground();
  EXPECT_EQ(sound().getCurrentMusic(), "");
  EXPECT_EQ(rec().music(), "");
  sound().playMusicUpgrade();
  EXPECT_EQ(rec().musicStarts(), 3);
}

TEST_F(SoundService, SingleArgumentFormPlaysOnceWithoutLooping) {
  sound().playSoundBackground("win.mp3");
  EXPECT_EQ(rec().music(), "win.mp3");
  EXPECT_FALSE(rec().musicLoops());
  EXPECT_EQ(sound().getCurrentMusic(), "win.mp3");
}

// While music is off the service must not remember the requested tune. If it did, the call after
// switching music on would look like a repeat and nothing would start.
TEST_F(SoundService, MusicOffPlaysNothingAndLeavesTheTuneToStartLater) {
  warehouse().setIsMusicOff(true);
  sound().playMusicUpgrade();
  sound().playSoundBackground("In game 3.mp3");
  EXPECT_EQ(rec().musicStarts(), 0);
  EXPECT_EQ(sound().getCurrentMusic(), "");

  warehouse().setIsMusicOff(false);
  sound().playMusicUpgrade();
  EXPECT_EQ(rec().music(), "In game 3.mp3");
  EXPECT_EQ(rec().musicStarts(), 1);
}

// The switch is checked on resume but not on pause, so a paused tune stays paused until music is
// allowed again.
TEST_F(SoundService, PauseAlwaysWorksAndResumeObeysTheMusicSwitch) {
  sound().playMusicMainMenu();
  warehouse().setIsMusicOff(true);
  sound().pauseBackgroundSound();
  EXPECT_TRUE(rec().isMusicPaused());
  sound().resumeBackgroundSound();
  EXPECT_TRUE(rec().isMusicPaused());

  warehouse().setIsMusicOff(false);
  sound().resumeBackgroundSound();
  EXPECT_FALSE(rec().isMusicPaused());
  EXPECT_EQ(rec().musicStarts(), 1);  // resumed, not restarted
}

TEST_F(SoundService, EffectsPlayOnceAtNeutralSettingsUnlessSoundIsOff) {
  const unsigned id = sound().playSoundEffect("button_1.wav");
  // An id of 0 means that nothing was played, as the refused call further down shows.
  ASSERT_NE(id, 0u);
  ASSERT_EQ(rec().effectPlays().size(), 1u);
  const auto& play = rec().effectPlays()[0];
  EXPECT_EQ(play.id, id);
  EXPECT_EQ(play.name, "button_1.wav");
  EXPECT_FALSE(play.params.loop);
  EXPECT_EQ(play.params.pitch, 1.0f);
  EXPECT_EQ(play.params.pan, 0.0f);
  EXPECT_EQ(play.params.gain, 1.0f);

  // A looping laser started before the switch is stopped by it.
  const unsigned laser = engine::Audio::instance().playEffect("banlaser_3.wav", true);
  warehouse().setIsSoundOff(true);
  EXPECT_FALSE(engine::Audio::instance().isEffectPlaying(laser));
  EXPECT_EQ(sound().playSoundEffect("button_1.wav"), 0u);
  // The first button sound and the laser make two; the refused call leaves no record.
  EXPECT_EQ(rec().effectPlays().size(), 2u);
}

// Both effects loop and would not end by themselves, so each one falls silent only because of the
// stop call before the check.
TEST_F(SoundService, StopByIdStopsOnlyThatEffect) {
  auto& audio = engine::Audio::instance();
  const unsigned laser = audio.playEffect("banlaser_3.wav", true);
  const unsigned drone = audio.playEffect("drone.wav", true);
  sound().stopSoundEffectByID(laser);
  EXPECT_FALSE(audio.isEffectPlaying(laser));
  EXPECT_TRUE(audio.isEffectPlaying(drone));
  sound().stopSoundEffect();
  EXPECT_FALSE(audio.isEffectPlaying(drone));
}

TEST_F(SoundService, BattleSetLoadsItsSoundsInOrderAndUnloadsThemWithTheBossSounds) {
  sound().loadSoundEffect("button_1.wav");  // a menu sound outside the set
  // Clears the record of loads but not the set of loaded effects: the menu sound is still expected
  // in loadedEffects afterwards.
  rec().clearHistory();
  sound().loadSoundMainGame();
  // Comparing whole lists checks the order and also that nothing is loaded twice or in addition.
  EXPECT_EQ(rec().effectLoads(), kBattleSounds);
  std::set<std::string> expected(kBattleSounds.begin(), kBattleSounds.end());
  expected.insert("button_1.wav");
  EXPECT_EQ(rec().loadedEffects(), expected);

  for (const auto& boss : kBossSounds) sound().loadSoundEffect(boss);
  sound().unloadSoundMainGame();
  // The battle and boss sounds are gone, while the menu sound, loaded separately, survives the
  // unload.
  EXPECT_EQ(rec().loadedEffects(), std::set<std::string>{"button_1.wav"});
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

}  // namespace
