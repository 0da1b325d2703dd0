/*
 * Sends one hit down the battle's shield, plain-damage or full-reaction path, chosen by monster
 * kind and shield state.
 */
#include "battle/CalledInHit.h"

#include "battle/BattleContext.h"
#include "battle/BossHitReceiver.h"
#include "enemies/Monster.h"

void hitByCalledInWeapon(BattleContext& battle, Weapon* weapon, Monster* monster) {
  if (!weapon || !monster) return;
  monster->setTypeHit(HIT_NORMAL);
  // A cross-cast between unrelated bases: null for a monster that does not implement
  // BossHitReceiver, hence the checks below.
  auto* boss = dynamic_cast<BossHitReceiver*>(monster);
  switch (monster->getType()) {
    case BOSS_ORC_GAINT:
    case BOSS_BIOHAZZAS:
    case BOSS_NINJA:
    case BOSS_PREDATOR:
      battle.applyDameMonster(weapon, monster);
      if (boss) boss->updateCountHit();
      break;
    case BOSS_AMORED:
    case BOSS_ULTIMATE:
      if (boss && boss->getIsShield())
        battle.applyDameShieldMonster(weapon, monster);
      else
        battle.applyDameMonster(weapon, monster);
      break;
    default:
      battle.getHit(weapon, monster);
      break;
  }
}
