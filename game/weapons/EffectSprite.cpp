/*
 * Builds the flame and shock sprites from a first frame, then plays their sheet once and removes
 * them. The removal is the last action in the sequence, so stopEffect cancels it too, and a
 * stopped effect stays until something else removes it.
 */
#include "weapons/EffectSprite.h"

#include "battle/AnimationManager.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/sprite_frame_cache.h"
#include "weapons/WeaponFactory.h"

bool EffectSprite::initEffect(const std::string& frame) {
  if (frame.empty()) return false;
  engine::SpriteFrame* picture = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
  if (!picture || !initWithSpriteFrame(picture)) return false;
  setAnchorPoint(engine::Vec2(0.5f, 0));
  return true;
}

void EffectSprite::runEffect() {
  auto* done = engine::CallFuncN::create([this](engine::Node* node) { remove(node); });
  engine::Animation* animation = AnimationManager::sharedInstance()->getAnimation(sheet_);
  // With no animation the sequence holds only the removal, so the sprite still goes away.
  if (animation)
    runAction(engine::Sequence::create(engine::Animate::create(animation), done));
  else
    runAction(engine::Sequence::create(done));
}

Flame* Flame::create(int type) {
  // Any other type gives an empty name, which initEffect turns into a failure.
  const std::string frame = type == FLAME_NORMAL ? "fire_00.png" : "";
  return weapons::made(new Flame(), [&frame](Flame* flame) { return flame->initEffect(frame); });
}

Shock* Shock::create(int type) {
  const std::string frame = type == SHOCK_NORMAL ? "shock_00.png" : "";
  return weapons::made(new Shock(), [&frame](Shock* shock) { return shock->initEffect(frame); });
}
