/*
 * Makes an idle chainsaw and loops its sawing animation on request, loading that animation the
 * first time a level needs it.
 */
#include "weapons/Chainsaw.h"

#include "battle/AnimationManager.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "weapons/WeaponFactory.h"

namespace {
constexpr int kSawLevels = 4;
}

Chainsaw* Chainsaw::create(int level) {
  return weapons::made(new Chainsaw(), [level](Chainsaw* saw) {
    if (!saw->initWeponInGame(level, CHAINSAW)) return false;
    saw->setState(CHAINSAW_RELEASED);
    saw->scheduleUpdate();
    return true;
  });
}

void Chainsaw::saw(int level) {
  if (level < 0 || level >= kSawLevels) return;
  AnimationManager* animations = AnimationManager::sharedInstance();
  const std::string sheet = AnimationManager::chainSawSheet(level);
  if (!animations->getAnimation(sheet)) animations->loadAnimationChainSaw(level);
  engine::Animation* animation = animations->getAnimation(sheet);
  // Looked up again after loading, since the load may still leave no animation under that sheet
  // name.
  if (!animation) return;
  // Never finishes by itself; it runs until the saw's actions are stopped.
  runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}
