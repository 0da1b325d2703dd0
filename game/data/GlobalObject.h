#pragma once
// Turns weapon, monster and world enumerators into picture and display
// names, and carries two pieces of run-time state of the level being played.

#include <string>

#include "data/Catalogue.h"

namespace engine {
class Node;
}

class GlobalObject {
 public:
  static GlobalObject* shareInstance();

  // Score gained in the level being played; the stars are graded on it.
  virtual float getTotalGainScore() { return totalGainScore_; }
  virtual void setTotalGainScore(float score) { totalGainScore_ = score; }
  // Cleared by the loading screen while it builds, set when it is torn down.
  virtual bool getIsLoadingMainGame() { return isLoadingMainGame_; }
  virtual void setIsLoadingMainGame(bool loading) { isLoadingMainGame_ = loading; }

  std::string getWeaponImage(TypeOfWeapons weapon, int level);
  std::string getWeaponImageInGame(TypeOfWeapons weapon, int level);
  std::string getPlistWeaponImageInGame(TypeOfWeapons weapon, int level);
  std::string getWeaponImageLock(TypeOfWeapons weapon);
  std::string getNameVulnerableWeapon(TypeOfWeapons weapon);
  std::string getWeaponNames(TypeOfWeapons weapon);
  bool isWeaponHasNext(TypeOfWeapons weapon);

  std::string getMonsImgUICollection(TypeOfMonster monster);
  std::string getBoardLeftMonsImage(TypeOfMonster monster);
  std::string getNewMonsName(TypeOfMonster monster);
  std::string getWorldImage(int world);
  bool isBoss(TypeOfMonster monster);

  void increaseGainScore(float amount) { totalGainScore_ += amount; }
  // Ends a one-shot effect's action sequence: removes the node from its parent.
  void destroyObject(engine::Node* node);

  virtual ~GlobalObject() = default;

 private:
  GlobalObject() = default;
  int pictureLevel(TypeOfWeapons weapon, int level) { return isWeaponHasNext(weapon) ? level : 0; }

  float totalGainScore_ = 0;
  bool isLoadingMainGame_ = false;
};
