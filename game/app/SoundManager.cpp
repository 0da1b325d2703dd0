/*
 * Puts the player's switches and a remembered tune name between the game and the audio engine.
 * Effects go to the engine when sound is on. Music requests end in the two-argument
 * playSoundBackground, which compares the name with currentMusic_ before starting anything. The
 * switches are read afresh at each request, not cached.
 */
#include "app/SoundManager.h"

#include <cstdlib>

#include "app/RandomSource.h"
#include "data/DataWareHouse.h"
#include "data/MonsterKinds.h"
#include "engine/audio.h"

namespace {

constexpr const char* kMenuMusic = "Main menu 2.mp3";
constexpr const char* kUpgradeMusic = "In game 3.mp3";
constexpr const char* kBossMusic = "Boss 2.mp3";
constexpr const char* kInGameMusic[2] = {"In game 1.mp3", "In game 2.mp3"};
constexpr int kBossLevelInWorld = 5;

// What a battle plays; some names repeat, which preloading ignores.
constexpr const char* kMainGameSounds[] = {
    "weapon_knife1.wav",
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
    monster_kinds::kZombieDeath[0],
    monster_kinds::kZombieDeath[1],
    monster_kinds::kBugDeath[0],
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
    "upgrade.wav",
};

bool isMusicOff() { return DataWareHouse::shareInstance()->getIsMusicOff(); }
bool isSoundOff() { return DataWareHouse::shareInstance()->getIsSoundOff(); }

}  // namespace

SoundManager* SoundManager::shareInstance() {
  static SoundManager* instance = new SoundManager();
  return instance;
}

unsigned SoundManager::playSoundEffect(const std::string& name) {
  // Only playing looks at the switch; preloading does not, so effects are ready if sound is turned
  // on later.
  if (isSoundOff()) return 0;
  return engine::Audio::instance().playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::loadSoundEffect(const std::string& name) { engine::Audio::instance().preloadEffect(name); }

void SoundManager::unloadSoundByName(const std::string& name) {
  engine::Audio::instance().unloadEffect(name);
}

void SoundManager::stopSoundEffect() { engine::Audio::instance().stopAllEffects(); }

void SoundManager::stopSoundEffectByID(unsigned id) { engine::Audio::instance().stopEffect(id); }

void SoundManager::playSoundBackground(const std::string& name, bool loop) {
  // Returning before currentMusic_ is written keeps it naming the tune last started, not the one
  // last asked for.
  if (isMusicOff() || name == currentMusic_) return;
  engine::Audio::instance().playMusic(name, loop);  // replaces what plays
  currentMusic_ = name;
}

void SoundManager::playSoundBackground(const std::string& name) {
  // A tune held back by the music switch is not recorded as current: the
  // player turning music on and asking for it again must hear it.
  if (name != currentMusic_) playSoundBackground(name, false);
}

void SoundManager::stopSoundBackground(bool release) {
  // Without this, playSoundBackground would take the stopped tune for the current one and ignore a
  // request for it.
  currentMusic_.clear();
  engine::Audio::instance().stopMusic(release);
}

// Pausing leaves currentMusic_ set, so asking for the same tune does nothing;
// resumeBackgroundSound is what continues it.
void SoundManager::pauseBackgroundSound() { engine::Audio::instance().pauseMusic(); }

void SoundManager::resumeBackgroundSound() {
  if (isMusicOff()) return;
  engine::Audio::instance().resumeMusic();
}

void SoundManager::playMusicMainMenu() { playSoundBackground(kMenuMusic, true); }
void SoundManager::playMusicSelectLevel() { playSoundBackground(kMenuMusic, true); }
void SoundManager::playMusicAbout() { playSoundBackground(kMenuMusic, true); }
void SoundManager::playMusicHelp() { playSoundBackground(kMenuMusic, true); }
void SoundManager::playMusicUpgrade() { playSoundBackground(kUpgradeMusic, true); }

void SoundManager::playMusicInGame(int, int level) {
  // Levels 0 to 4 get one of the two battle tunes and level 5 the boss tune, whatever the world.
  if (level == kBossLevelInWorld) {
    playSoundBackground(kBossMusic, true);
    return;
  }
  // The draw happens before the music switch is looked at, so muting music does not shift the
  // shared random sequence. If it picks the tune already current, that tune plays on.
  playSoundBackground(kInGameMusic[RandomSource::shared().next(2)], true);
}

void SoundManager::loadSoundMainGame() {
  for (const char* name : kMainGameSounds) loadSoundEffect(name);
}

// Walks the same table as loadSoundMainGame, then the sounds of each monster kind, whether or not
// that kind was loaded for this battle.
void SoundManager::unloadSoundMainGame() {
  for (const char* name : kMainGameSounds) unloadSoundByName(name);
  // The bosses' own sounds come with their resources, not with this set.
  for (const MonsterKindInfo& info : kMonsterKinds)
    for (const char* name : info.sounds) unloadSoundByName(name);
}
