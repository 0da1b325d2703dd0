/*
 * Sets the anchor and the update schedule only after picture and stats have loaded; failure gives
 * null.
 */
#include "weapons/ShockGun.h"

#include "weapons/WeaponFactory.h"

ShockGun* ShockGun::create(int level) {
  return weapons::made(new ShockGun(), [level](ShockGun* gun) {
    if (!gun->initWeponInGame(level, SHOCKGUN)) return false;
    gun->setAnchorPoint(engine::Vec2(0.5f, 1));
    gun->scheduleUpdate();
    return true;
  });
}
