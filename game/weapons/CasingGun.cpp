/*
 * Sets up a gun and animates its spent casings. Each casing is a child of the gun, jumps along a
 * random arc while its sheet's animation plays, and is removed by the last step of its own action
 * sequence.
 */
#include "weapons/CasingGun.h"

#include "app/RandomSource.h"
#include "battle/AnimationManager.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/director.h"
#include "weapons/WeaponFactory.h"

namespace {
constexpr float kCasingFlight = 0.4f;
}

bool CasingGun::initGun(int level, TypeOfWeapons type) {
  // On failure the update is not scheduled, and the false result reaches the caller's create.
  if (!initWeponInGame(level, type)) return false;
  setAnchorPoint(engine::Vec2(0.5f, 1));
  scheduleUpdate();
  return true;
}

engine::Sprite* CasingGun::createCasing() const {
  // A named picture comes first; the animation's first frame is the fallback, and the empty check
  // guards front().
  if (!casingFrame_.empty()) return weapons::pictureSprite(casingFrame_);
  engine::Animation* animation = AnimationManager::sharedInstance()->getAnimation(casingSheet_);
  if (!animation || animation->getFrames().empty()) return nullptr;
  return engine::Sprite::createWithSpriteFrame(animation->getFrames().front().spriteFrame);
}

void CasingGun::cartoucheEffect() {
  engine::Sprite* casing = createCasing();
  if (!casing) return;
  const engine::Size gun = getContentSize();
  casing->setPosition(0.5f * gun.width, 0.8f * gun.height);
  addChild(casing);

  // Each term draws afresh, so no two casings fly alike.
  const engine::Size win = engine::Director::instance().getWinSize();
  RandomSource& random = RandomSource::shared();
  const long w = static_cast<long>(win.width);
  const long h = static_cast<long>(win.height);
  // With a window 480 wide and a draw of 100, the casing travels about 48 + 20 = 68 sideways.
  const int dx = static_cast<int>(0.1f * win.width + random.next(w) * 0.2f);
  const int dy = static_cast<int>(0.1f * win.height + random.next(h) * 0.2f);
  const int jump = static_cast<int>(0.2f * win.height + random.next(h) * 0.4f);

  engine::FiniteTimeAction* flight =
      engine::JumpBy::create(kCasingFlight, engine::Vec2(float(dx), float(-dy)), float(jump), 1);
  // The picture can exist without the animation; the casing then flies without tumbling. Spawn
  // ends with the longer of the two, so removal waits for both.
  if (engine::Animation* animation = AnimationManager::sharedInstance()->getAnimation(casingSheet_))
    flight = engine::Spawn::create(flight, engine::Animate::create(animation));
  casing->runAction(engine::Sequence::create(
      flight, engine::CallFuncN::create([this](engine::Node* node) { removeCartouche(node); })));
}

void CasingGun::removeCartouche(engine::Node* casing) { casing->removeFromParentAndCleanup(true); }
