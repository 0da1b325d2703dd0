#pragma once
// Makes a monster of a kind on a lane: the kind's class, its animation data
// and the monster table's values.

#include "data/Catalogue.h"

class Monster;

class ZoombieFactory {
 public:
  static ZoombieFactory* sharedInstance();
  static ZoombieFactory* getInstance() { return sharedInstance(); }

  // Autoreleased and not yet added anywhere; null for a kind outside the 23
  // (logged once) or missing animation data.
  Monster* createZoombie(TypeOfMonster kind, Lane lane);

  // The name the kind's animation data is registered under.
  static const char* animationNameOf(TypeOfMonster kind);

 private:
  ZoombieFactory() = default;
};
