/*
 * Keeps one shield's blood, its up flag, its picture on the boss and its bar in step. create()
 * builds the nodes hidden, charge() fills the blood, raise() shows the shield, hit() swaps the
 * animations and drop() cracks the picture away. The blood is lowered from outside through
 * setBlood(), and the bar follows only when updateBar() is called. Nodes that could not be built
 * stay null, and the blood and the flag work without them.
 */
#include "enemies/BossShield.h"

#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "enemies/Monster.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

namespace {

constexpr int kZShield = 100;
constexpr int kZBarFrame = 6;

// Null when there is no sheet or no animation for it, which callers take as nothing to play. The
// action is a single pass unless wrapped in RepeatForever.
engine::Animate* animationOnce(const char* sheet) {
  engine::Animation* animation = sheet ? AnimationManager::sharedInstance()->getAnimation(sheet) : nullptr;
  return animation ? engine::Animate::create(animation) : nullptr;
}

}  // namespace

BossShield::BossShield(const BossShieldLook& look) : look_(look) {}
BossShield::~BossShield() = default;

void BossShield::create(Monster& boss, engine::Sprite* bloodFrame) {
  if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(look_.frame)) {
    const float height = boss.getContentSize().height;
    boss.addChild(sprite, kZShield);
    // Both axes scale with the boss's height: offset (0.06, 0.325) on a boss 200 high lands 12
    // right of the anchor and 65 above it.
    sprite->setPosition(boss.getAnchorPointInPoints() + look_.offset * height);
    sprite->setVisible(false);
    sprite_ = sprite;
    glowForever();
  }

  BattleContext* context = BattleContext::getInstance();
  if (!context || !context->getBattleLayer() || !bloodFrame) return;
  engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("boss_shield_boder.png");
  engine::Sprite* fill = engine::Sprite::createWithSpriteFrameName("boss_shield_bar.png");
  engine::Sprite* disabled = engine::Sprite::createWithSpriteFrameName("boss_shield_bode_disable.png");
  // All three pictures are made before any joins the layer, so a missing one leaves no half-built
  // bar.
  if (!frame || !fill || !disabled) return;
  const engine::Size bloodSize = bloodFrame->getContentSize();
  frame->setPosition(bloodFrame->getPosition() +
                     engine::Vec2(0.34f * bloodSize.width, 0.335f * bloodSize.height));
  context->getBattleLayer()->addChild(frame, kZBarFrame);
  const engine::Size size = frame->getContentSize();
  const engine::Vec2 centre(size.width / 2, size.height / 2);
  engine::ProgressTimer* bar = engine::ProgressTimer::create(fill);
  bar->setType(engine::ProgressTimer::Type::Bar);
  bar->setMidpoint(engine::Vec2(1, 0));
  bar->setBarChangeRate(engine::Vec2(0, 1));
  bar->setPercentage(0);
  bar->setPosition(centre + engine::Vec2(-0.175f * size.width, 0.045f * size.height));
  bar->setVisible(false);
  frame->addChild(bar, 1, kTagBar);
  disabled->setPosition(centre);
  disabled->setVisible(false);
  frame->addChild(disabled, 1, kTagDisabled);
  barFrame_ = frame;
  bar_ = bar;
}

void BossShield::charge(int maxBlood) { blood_ = static_cast<float>(maxBlood) * kShare; }

void BossShield::raise() {
  up_ = true;
  setBarShown(true);
  if (sprite_) {
    sprite_->setVisible(true);
    // This also stops a crack still playing, whose closing Hide would otherwise hide the raised
    // shield.
    glowForever();
  }
  if (look_.raiseSound) SoundManager::shareInstance()->playSoundEffect(look_.raiseSound);
}

void BossShield::hit() {
  if (!sprite_) return;
  engine::Animate* first = animationOnce(look_.glowThenHit ? look_.glowSheet : look_.hitSheet);
  if (!first) return;
  sprite_->stopAllActions();
  const char* then = look_.glowThenHit ? look_.hitSheet : look_.glowSheet;
  engine::Sprite* sprite = sprite_.get();
  sprite_->runAction(engine::Sequence::create(first, engine::CallFunc::create([sprite, then] {
                                                if (engine::Animate* after = animationOnce(then))
                                                  sprite->runAction(engine::RepeatForever::create(after));
                                              })));
}

// The blood is left alone, so it can be above zero while the shield is down.
void BossShield::drop() {
  up_ = false;
  setBarShown(false);
  if (!sprite_) return;
  sprite_->stopAllActions();
  engine::Animate* crack = animationOnce(look_.crackSheet);
  if (!crack) {
    sprite_->setVisible(false);
    return;
  }
  sprite_->runAction(engine::Sequence::create(crack, engine::Hide::create()));
}

// With maxBlood 5000 a full shield is 500, so 125 left gives 25. A zero maxBlood gives 0 instead
// of dividing by zero.
float BossShield::percentage(int maxBlood) const {
  const float full = static_cast<float>(maxBlood) * kShare;
  return full > 0 ? blood_ * 100 / full : 0;
}

void BossShield::updateBar(int maxBlood) {
  if (bar_) bar_->setPercentage(percentage(maxBlood));
}

// Treats `at.y` as the boss's foot: a picture 100 by 200 on a boss 160 high at (300, 100) starts
// at (250, 80), so both have their middle at height 180.
engine::Rect BossShield::box(engine::Vec2 at, float bossHeight) const {
  const engine::Size s = sprite_ ? sprite_->getContentSize() : engine::Size();
  return engine::Rect(at.x - s.width / 2, at.y - (s.height / 2 - bossHeight / 2), s.width, s.height);
}

void BossShield::glowForever() {
  if (!sprite_) return;
  sprite_->stopAllActions();
  if (engine::Animate* glow = animationOnce(look_.glowSheet))
    sprite_->runAction(engine::RepeatForever::create(glow));
}

void BossShield::setBarShown(bool shown) {
  if (bar_) bar_->setVisible(shown);
  if (barFrame_) {
    if (engine::Node* disabled = barFrame_->getChildByTag(kTagDisabled)) disabled->setVisible(!shown);
  }
}
