#pragma once
// What monsters, bosses, their missiles and the weapon objects ask of the
// running battle. They include this header, never the battle screen itself,
// so that each of them can be built and tested against a stand-in battle.
//
// The battle screen implements it and registers itself while it exists;
// getInstance() is null outside a battle, and every caller checks that.

#include "app/RandomSource.h"
#include "data/Catalogue.h"
#include "engine/ref_vector.h"

namespace engine {
class Node;
}
class BoomNinja;
class BubblePoison;
class GateLane;
class Item;
class Monster;
class Weapon;

class BattleContext {
 public:
  static BattleContext* getInstance();
  // The battle registers itself when built and clears this when destroyed.
  static void setInstance(BattleContext* battle);

  // The layer monsters, items, effects and boss bars are added to.
  virtual engine::Node* getBattleLayer() = 0;
  // The gate; null when the battle has none.
  virtual GateLane* getGate() = 0;
  // The live monsters in roster order; the list holds counted references.
  virtual engine::RefVector<Monster>& getMonsters() = 0;
  // The dropped items lying on the field; counted references.
  virtual engine::RefVector<Item>& getItems() = 0;
  // The weapon kind now selected on the tray.
  virtual TypeOfWeapons getTypeOfWeapon() = 0;

  // Spawning: one monster of the kind on the emptiest lane (null when the kind
  // cannot be made), and the wave and group stamp of the last one created.
  virtual Monster* createMonster(TypeOfMonster kind) = 0;
  virtual void updateIdMonster(int wave, int group) = 0;

  // The one hit rule.
  virtual void applyDameMonster(Weapon* weapon, Monster* monster) = 0;
  virtual void applyDameShieldMonster(Weapon* weapon, Monster* monster) = 0;
  virtual void getHit(Weapon* weapon, Monster* monster) = 0;
  // The monster with the lowest blood ratio strictly between 0 and 1, or null.
  virtual Monster* getMonsterBloodAtLeast() = 0;
  // The walking, unbuffed monster farthest from the gate, or null.
  virtual Monster* getMonsterBuffSpeed() = 0;

  // Kill bookkeeping, called by a dying monster in this order.
  virtual void updateScoreAP(TypeOfMonster kind) = 0;
  virtual void updateLevelMC() = 0;
  virtual void updateWeaponAP() = 0;

  virtual void updateBloodGateBar() = 0;
  virtual void vibrateScreen(float duration, int amplitude, int times) = 0;
  // A laser drone's flight is over: its lane's highlight goes (lanes 0 to 3).
  // A battle without lane highlights has nothing to hide.
  virtual void hideDroneLane(int) {}
  // Every monster not already dying loses all its blood.
  virtual void killAllMonster() = 0;

  // The ninja's bombs and the queen's bubbles on the field, held with counted
  // references: append, erase the first occurrence (releasing it), or erase
  // and take the node off the field.
  virtual void addBoomNinja(BoomNinja* bomb) = 0;
  virtual void removeBoomNinja(BoomNinja* bomb) = 0;
  virtual void removeEffectBoomNinja(engine::Node* node) = 0;
  virtual void addBubblePoisonToList(BubblePoison* bubble) = 0;
  virtual void removeBubblePoison(BubblePoison* bubble) = 0;
  virtual void removeEffectBubblePoison(engine::Node* node) = 0;

  // The last boss has fallen: the pause screen and the battle end, and the
  // closing screen takes the place of the battle's scene.
  virtual void leaveForNextVersionScreen() = 0;

  // A boss or its missile strikes the gate: `damage` off its blood, the gate
  // shaken, and the battlefield shaken `shakes` times (none for 0). Nothing
  // happens when the battle has no gate.
  void bossHitGate(int damage, int shakes);

  // Every random draw of the battle and its monsters.
  RandomSource& random() { return RandomSource::shared(); }

 protected:
  ~BattleContext() = default;
};
