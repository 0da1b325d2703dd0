/*
 * Sets up the flame gun to hang below its position and receive per-frame updates.
 */
#include "weapons/FireGun.h"

#include "weapons/WeaponFactory.h"

FireGun* FireGun::create(int level) {
  return weapons::made(new FireGun(), [level](FireGun* gun) {
    if (!gun->initWeponInGame(level, FIREGUN)) return false;
    gun->setAnchorPoint(engine::Vec2(0.5f, 1));
    gun->scheduleUpdate();
    return true;
  });
}
