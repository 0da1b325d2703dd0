/*
 * Ends each buff by asking the battle for a monster to speed up; without a battle or a candidate
 * the buff has no effect.
 */
#include "enemies/ZoomBieBuff.h"

#include "battle/BattleContext.h"

ZoomBieBuff* ZoomBieBuff::create(Lane lane) { return build<ZoomBieBuff>(lane); }

void ZoomBieBuff::endBuff() {
  BattleContext* context = battle();
  Monster* target = context ? context->getMonsterBuffSpeed() : nullptr;
  if (!target) return;
  target->addSpeed(2);
  // Its walk restarts at the new speed.
  target->monsterMove();
  target->setIsBuffSpeed(true);
}
