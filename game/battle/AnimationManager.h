#pragma once
// The battle's frame animations, built once per battle from their sprite
// sheets and kept in slots named by sheet, plus a list of named effects that
// callers copy before running. Everything is loaded while the battle scene is
// created and released when it is torn down.

#include <map>
#include <string>
#include <string_view>

#include "data/Catalogue.h"
#include "engine/animation.h"
#include "engine/ref_ptr.h"

class AnimationManager {
 public:
  // Created empty on first use and kept for the whole process.
  static AnimationManager* sharedInstance();

  // A frame animation over the sheet's frames prefix + 0..N-1 + ".png", N
  // being the number of frames the sheet lists, each lasting duration / N,
  // played once. The sheet's frames join the sprite-frame cache. A missing
  // sheet gives an animation without frames. Autoreleased.
  static engine::Animation* createAnimation(const std::string& sheet, const std::string& prefix,
                                            float duration, bool restoreOriginal);
  // Sheet names of the per-level weapon animations; `level` is the weapon's
  // upgrade level 0..3 (others are held inside that range).
  static std::string chainSawSheet(int level);
  static std::string grenadeSheet(int level);

  // The animation held in the slot of `sheet`, or null when it is empty. The
  // manager keeps it; run it through Animate, which retains what it plays.
  engine::Animation* getAnimation(std::string_view sheet) const;

  // For each weapon the player has unlocked, in order: its loader (or remover).
  void loadAnimationActionPhase();
  void removeAnimationActionPhase();

  void loadAnimationUnknow();
  void removeAnimationUnknow();
  // The knife and the machine gun have no frame animations.
  void loadAnimationKnife() {}
  void removeAnimationKnife() {}
  void loadAnimationChainSaw(int level);
  void removeAnimationChainSaw(int level);
  void loadAnimationHandgun();
  void removeAnimationHandgun();
  void loadAnimationShotgun();
  void removeAnimationShotgun();
  void loadAnimationMachinegun() {}
  void removeAnimationMachinegun() {}
  void loadAnimationFiregun();
  void removeAnimationFiregun();
  void loadAnimationShockgun();
  void removeAnimationShockgun();
  void loadAnimationGrenade(int level);
  // Empties the grenade slots of every level, whichever was loaded.
  void removeAnimationGrenade();
  void loadAnimationDrone();
  void removeAnimationDrone();
  void loadAnimationHydro();
  void removeAnimationHydro();

  // The frame animations of a monster kind, as its record lists them. Slots
  // two kinds share are emptied by whichever kind leaves first.
  void loadAnimationsOf(TypeOfMonster kind);
  void removeAnimationsOf(TypeOfMonster kind);
  void loadAminationBuffSpeed() { loadAnimationsOf(ZOOMBIE_BUFF); }
  void removeAminationBuffSpeed() { removeAnimationsOf(ZOOMBIE_BUFF); }
  void loadAminationBuffBlood() { loadAnimationsOf(ZOOMBIE_HEALER); }
  void removeAminationBuffBlood() { removeAnimationsOf(ZOOMBIE_HEALER); }
  void loadAminationDracula() { loadAnimationsOf(ZOOMBIE_DRACULA); }
  void removeAminationDracula() { removeAnimationsOf(ZOOMBIE_DRACULA); }
  void loadAnimationSpider() { loadAnimationsOf(ZOOMBIE_SLING); }
  void removeAminationSpider() { removeAnimationsOf(ZOOMBIE_SLING); }
  void loadAnimBossNinja() { loadAnimationsOf(BOSS_NINJA); }
  void removeAnimBossNinja() { removeAnimationsOf(BOSS_NINJA); }
  void loadAnimBossBiohaza() { loadAnimationsOf(BOSS_BIOHAZZAS); }
  void removeAnimBossBiohaza() { removeAnimationsOf(BOSS_BIOHAZZAS); }
  void loadAnimBossTank() { loadAnimationsOf(BOSS_AMORED); }
  void removeAnimBossTank() { removeAnimationsOf(BOSS_AMORED); }
  void loadAnimBossPredator() { loadAnimationsOf(BOSS_PREDATOR); }
  void removeAnimBossPredator() { removeAnimationsOf(BOSS_PREDATOR); }
  void loadAnimBossUltimate() { loadAnimationsOf(BOSS_ULTIMATE); }
  void removeAnimBossUltimate() { removeAnimationsOf(BOSS_ULTIMATE); }

  // Named effects, the name being the sheet's file name. Loading a name that
  // is already held does nothing; `id` is not used.
  void loadAnimEffect(int id, const std::string& sheet, const std::string& prefix, float duration,
                      bool restoreOriginal);
  // A new copy of the named effect (autoreleased), so that several can run
  // at once; null for an unknown name.
  engine::Animation* getAnimEffect(std::string_view sheet) const;
  void removeAnimEffect(std::string_view sheet);

 private:
  AnimationManager() = default;
  using Held = std::map<std::string, engine::RefPtr<engine::Animation>, std::less<>>;

  void loadSlot(const std::string& sheet, const std::string& prefix, float duration);
  void removeSlot(std::string_view sheet);

  Held slots_;
  Held effects_;
};
