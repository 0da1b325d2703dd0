/*
 * Makes a grenade that already spins when it is handed out.
 */
#include "weapons/Grenade.h"

#include "battle/AnimationManager.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "weapons/WeaponFactory.h"

Grenade* Grenade::create(int level) {
  return weapons::made(new Grenade(), [level](Grenade* grenade) {
    if (!grenade->initWeponInGame(level, GRENADE)) return false;
    // The spin is optional: without an animation for this level the grenade is still made, showing
    // its still picture.
    if (engine::Animation* spin =
            AnimationManager::sharedInstance()->getAnimation(AnimationManager::grenadeSheet(level)))
      grenade->runAction(engine::RepeatForever::create(engine::Animate::create(spin)));
    grenade->scheduleUpdate();
    return true;
  });
}
