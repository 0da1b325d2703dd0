// Damage resolution: the one hit rule every weapon ends in, the floating
// numbers and notices, and the two roster queries of the support zombies.

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "battle/BattlePicture.h"
#include "battle/BossHitReceiver.h"
#include "battle/MainGameScreen.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "enemies/Monster.h"
#include "engine/actions.h"
#include "engine/label_bmfont.h"
#include "engine/sprite.h"
#include "weapons/Weapon.h"

namespace {

// A hit enters through hitMonster, which asks the data tables whether the weapon can hurt this
// kind of monster and, if so, sends it to the blood or to a boss's shield. Both paths take their
// amount from rollDamage, which also steps through the weapon's critical table, and both count the
// hit on the weapon afterwards. Floating labels and pictures are children of the battle that
// remove themselves when their action ends. The roster queries scan monsters_ and change nothing
// but the buffed flag.
constexpr int kStateWalk = 3;
// These numbers are compared with getState() cast to int, and one is cast back to StateMonter, so
// they have to match that enum.
constexpr int kStateDie = 63;
constexpr int kStateReadyHit = 68;
constexpr int kStateHit = 69;
constexpr int kApplyNormal = 1;
constexpr int kHitsPerCritTable = 100;

bool carriesShield(int kind) { return kind == BOSS_AMORED || kind == BOSS_ULTIMATE; }

bool acceptsDamage(Monster* monster) {
  return static_cast<int>(monster->getTypeApply()) == kApplyNormal &&
         static_cast<int>(monster->getState()) != kStateDie;
}

}  // namespace

// The percentage scales what is left after defence, and the cast drops the fraction: damage 25,
// defence 10 and 50 percent give 7.5, so 7. The clamp comes before the cast because a float
// outside int's range has no defined conversion, and its bound of 2^29 leaves room for the
// doubling in rollDamage.
int MainGameScreen::damageOf(int weaponDamage, int defence, int percentage) {
  // In wider types: the table's figures are bounded, their product need not
  // fit an int, and a critical hit doubles it.
  const long long raw = static_cast<long long>(weaponDamage) - defence;
  const float damage = static_cast<float>(raw) * (static_cast<float>(percentage) / 100.0f);
  constexpr float kLargestHit = 1 << 29;
  return static_cast<int>(std::clamp(damage, -kLargestHit, kLargestHit));
}

// Resistance is settled first, so a resisted hit shows at most a notice and changes neither blood
// nor the weapon's count. Ordinary monsters go through getHit for the hit reaction; bosses take
// damage without it, and updateCountHit runs just for hits that bypass the shield.
void MainGameScreen::hitMonster(Weapon* weapon, Monster* monster) {
  if (!weapon || !monster) return;
  const int kind = monster->getType();
  const int weaponKind = weapon->getType();
  if (!DataWareHouse::shareInstance()->getVulnerableWeapon(kind, weaponKind)) {
    createResist(monster, weaponKind);
    return;
  }
  monster->setTypeHit(static_cast<TypeHitMonster>(hitTypeOf(weaponKind)));
  if (!GlobalObject::shareInstance()->isBoss(static_cast<TypeOfMonster>(kind))) {
    getHit(weapon, monster);
    return;
  }
  auto* boss = dynamic_cast<BossHitReceiver*>(monster);
  if (carriesShield(kind) && boss && boss->getIsShield()) {
    applyDameShieldMonster(weapon, monster);
    return;
  }
  applyDameMonster(weapon, monster);
  if (boss) boss->updateCountHit();
}

// The amount a hit takes: steps 1 to 6 of every hit, shared by the blood and
// the shield. Nothing when the monster cannot be damaged now.
bool MainGameScreen::rollDamage(Weapon* weapon, Monster* monster, int& damage) {
  if (!acceptsDamage(monster)) return false;
  // The count picks the entry in the critical table, so it is wrapped before isCrit reads it:
  // after counts 0 to 99, the next hit starts again at 0 on a reshuffled table.
  if (weapon->getCountAttack() >= kHitsPerCritTable) {
    weapon->setCountAttack(0);
    weapon->shuffleArrRateCrit();
  }
  damage =
      damageOf(weapon->getDamge(), monster->getDefence(),
               DataWareHouse::shareInstance()->getPerApplyDameWeapon(monster->getType(), weapon->getType()));
  if (weapon->isCrit(weapon->getCountAttack())) {
    damage *= 2;
    const engine::Vec2 at = monster->getPosition();
    createCriticle(damage,
                   {at.x + 0.2f * monster->getContentSize().width, at.y + 0.2f * visibleSize_.height});
  }
  return true;
}

void MainGameScreen::applyDameMonster(Weapon* weapon, Monster* monster) {
  if (!weapon || !monster) return;
  int damage = 0;
  if (!rollDamage(weapon, monster, damage)) return;
  monster->decreasedBlood(damage);
  const engine::Vec2 at = monster->getPosition();
  createDamgeLabel(damage, {at.x, at.y + 0.2f * visibleSize_.height});
  // Counted after a hit that got through rollDamage, so a refused hit uses up no entry of the
  // critical table.
  weapon->setCountAttack(weapon->getCountAttack() + 1);
}

void MainGameScreen::applyDameShieldMonster(Weapon* weapon, Monster* monster) {
  if (!weapon || !monster) return;
  int damage = 0;
  if (!rollDamage(weapon, monster, damage)) return;
  const engine::Vec2 at = monster->getPosition();
  const engine::Vec2 labelAt(at.x, at.y + 0.2f * visibleSize_.height);
  auto* boss = dynamic_cast<BossHitReceiver*>(monster);
  if (boss && carriesShield(monster->getType())) {
    const float shield = boss->getBloodShield();
    // A shield of 30 against 50 damage drops to 0 and passes 20 on to the blood; a shield of 80
    // keeps 30 and the blood is untouched. An equal shield takes this branch with an overflow of
    // 0.
    if (shield <= static_cast<float>(damage)) {
      const int overflow = static_cast<int>(static_cast<float>(damage) - shield);
      boss->setBloodShield(0);
      boss->createEffectShieldHit();
      monster->decreasedBlood(overflow);
      createDamgeLabel(overflow, labelAt);
    } else {
      boss->setBloodShield(shield - static_cast<float>(damage));
      boss->createEffectShieldHit();
    }
  }
  createDamgeLabel(damage, labelAt);
  weapon->setCountAttack(weapon->getCountAttack() + 1);
}

void MainGameScreen::getHit(Weapon* weapon, Monster* monster) {
  if (!weapon || !monster || !acceptsDamage(monster)) return;
  applyDameMonster(weapon, monster);
  const int state = static_cast<int>(monster->getState());
  // A monster already reacting keeps its saved state; storing a hit state as the previous one
  // would lose the state to go back to.
  if (state == kStateHit || state == kStateReadyHit) return;
  monster->setPrevState(monster->getState());
  monster->setState(static_cast<StateMonter>(kStateReadyHit));
}

int MainGameScreen::scatterX() {
  const long width = static_cast<long>(visibleSize_.width);
  return static_cast<int>(static_cast<float>(random().next(width)) * 0.05f);
}

void MainGameScreen::createDamgeLabel(int value, const engine::Vec2& position) {
  auto* label = engine::LabelBMFont::create(std::to_string(value), "fontOrange_130.fnt");
  if (!label) return;
  label->setPosition(position.x + static_cast<float>(scatterX()), position.y);
  label->setScale(0.7f);
  addChild(label, kZDisplay);
  label->runAction(engine::Sequence::create(
      engine::MoveBy::create(0.5f, {0, 0.2f * visibleSize_.height}),
      engine::CallFuncN::create([this](engine::Node* node) { removeDamgeLabel(node); })));
}

void MainGameScreen::createCriticle(int, const engine::Vec2& position) {
  engine::Sprite* sprite = battlePicture("critical.png");
  if (!sprite) return;
  sprite->setPosition(position.x + static_cast<float>(scatterX()), position.y);
  sprite->setScale(0.5f);
  addChild(sprite, kZGuns);
  sprite->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.2f, 1), engine::MoveBy::create(0.35f, {0, 0.2f * visibleSize_.height}),
      engine::FadeOut::create(0.2f),
      engine::CallFuncN::create([this](engine::Node* node) { removeCriticle(node); })));
}

// The tag allows one notice at a time: guns that ask again frame after frame get nothing new until
// the half-second sequence has removed the last one.
void MainGameScreen::createResist(Monster* monster, int) {
  if (!monster || static_cast<int>(monster->getTypeApply()) != kApplyNormal) return;
  if (getChildByTag(kTagResist)) return;
  engine::Sprite* sprite = battlePicture("resist.png");
  if (!sprite) return;
  const engine::Vec2 at = monster->getPosition();
  const engine::Size size = monster->getContentSize();
  sprite->setPosition(at.x + 0.2f * size.width + static_cast<float>(scatterX()), at.y + size.height);
  sprite->setScale(0.5f);
  addChild(sprite, kZGuns, kTagResist);
  sprite->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.2f, 1), engine::MoveBy::create(0.15f, {0, 0.2f * visibleSize_.height}),
      engine::FadeOut::create(0.15f),
      engine::CallFuncN::create([this](engine::Node* node) { removeNodeAdded(node); })));
}

// Compares the share of blood, not the amount: 40 of 200 (0.2) wins over 30 of 100 (0.3). Full and
// empty monsters are passed over, a zero maximum is skipped before the division, and null means
// nobody is wounded.
Monster* MainGameScreen::getMonsterBloodAtLeast() {
  Monster* weakest = nullptr;
  float lowest = 0;
  for (Monster* monster : monsters_) {
    if (monster->getMaxBlood() == 0) continue;
    const float ratio = static_cast<float>(monster->getBlood()) / static_cast<float>(monster->getMaxBlood());
    if (!(ratio > 0 && ratio < 1)) continue;
    if (!weakest || ratio < lowest) {
      weakest = monster;
      lowest = ratio;
    }
  }
  return weakest;
}

// Takes an unbuffed walker with the largest x, to the whole pixel, since the held x is cut to an
// int. When none is left, the flags of the whole roster are cleared and null is returned, so the
// next call starts a new round.
Monster* MainGameScreen::getMonsterBuffSpeed() {
  Monster* rearmost = nullptr;
  for (Monster* monster : monsters_) {
    if (static_cast<int>(monster->getState()) != kStateWalk || monster->getIsBuffSpeed()) continue;
    const float x = monster->getPositionX();
    if (x <= 0) continue;
    if (!rearmost || x > static_cast<float>(static_cast<int>(rearmost->getPositionX()))) rearmost = monster;
  }
  if (!rearmost) {
    for (Monster* monster : monsters_) monster->setIsBuffSpeed(false);
  }
  return rearmost;
}

void MainGameScreen::resetGetKnifeHit() {
  for (Monster* monster : monsters_) monster->setIsNotGetKnifeHit(true);
}

void MainGameScreen::removeNodeAdded(engine::Node* node) {
  if (node) node->removeFromParentAndCleanup(true);
}

void MainGameScreen::removeDamgeLabel(engine::Node* node) { removeNodeAdded(node); }

void MainGameScreen::removeCriticle(engine::Node* node) { removeNodeAdded(node); }

int MainGameScreen::hitTypeOf(int weaponKind) {
  if (weaponKind == FIREGUN) return 1;
  if (weaponKind == SHOCKGUN) return 2;
  return 0;
}
