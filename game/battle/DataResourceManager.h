#pragma once
// Registers what a battle needs beyond its textures: the skeletal files and
// sprite sheets of the level's monsters, the world's background, the weapons
// in use and the battle's own interface, and releases them at tear-down.
// Frame animations go through AnimationManager.

#include <string>

#include "data/Catalogue.h"

class DataResourceManager {
 public:
  // The process-wide manager, created on first use; it holds no state.
  static DataResourceManager* shareInstance();
  static DataResourceManager* getInstance() { return shareInstance(); }

  // Background, weapons in use, weapon animations and the battle's sheets
  // and gate armature, in that order.
  void loadResourceActionPhase();
  void removeResourceActionPhase();

  // The kind's skeletal file plus its sounds, sheets and animations, as its
  // record lists them (data/MonsterKinds.h).
  void loadResourceMonster(TypeOfMonster kind);
  // Unregisters the kind's skeletal file and drops its animations; sheets
  // and sounds go with the battle's own tear-down.
  void removeResourceMonster(TypeOfMonster kind);

  // The sheets of the current world at the gate's upgrade level.
  void loadBackground();
  // The in-battle sheet of every unlocked weapon but the atomic bomb.
  void loadDataWeaponInUse();
  // Drops the predator boss's textures once it is gone.
  void removeDataBossPredator();

  // The skeletal file of a monster kind ("Worker.ExportJson", ...); an
  // unknown kind gets the worker's.
  static std::string armatureFileOf(TypeOfMonster kind);

 private:
  DataResourceManager() = default;
};
