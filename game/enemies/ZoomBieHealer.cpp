/*
 * Clears the giving flag when a buff ends, then heals the monster the battle picks, if there is
 * one.
 */
#include "enemies/ZoomBieHealer.h"

#include "battle/BattleContext.h"

ZoomBieHealer* ZoomBieHealer::create(Lane lane) { return build<ZoomBieHealer>(lane); }

void ZoomBieHealer::endBuff() {
  setIsBuff(false);
  BattleContext* context = battle();
  Monster* target = context ? context->getMonsterBloodAtLeast() : nullptr;
  // The cast drops the fraction: a maximum of 250 gives 12.
  if (target) target->addBlood(static_cast<int>(0.05f * target->getMaxBlood()));
}
