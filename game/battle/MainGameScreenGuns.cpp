// The five guns: where each hangs under the finger, what one shot or one
// frame of fire hits, the shot delays and the ammunition each use spends.

#include <cmath>

#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "battle/BattlePicture.h"
#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "enemies/Monster.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/sprite.h"
#include "weapons/EffectSprite.h"
#include "weapons/FireGun.h"
#include "weapons/HandGun.h"
#include "weapons/MachineGun.h"
#include "weapons/ShockGun.h"
#include "weapons/ShotGun.h"

namespace {

// Turns touches and frames into shots of the selected gun. The handgun and shotgun fire straight
// from the touch; the machine gun, flame gun and electric gun are marked as held by it, and
// updateContinuousWeapon fires them frame by frame at gunPosition_. Shots burst missiles first and
// then reach monsters through hitMonster, and for the held guns a raised delay flag holds back the
// next hit. Gun objects exist for unlocked weapons only, so the pointers may be null and are
// tested before use.
constexpr int kZShotEffect = 4;
constexpr int kTagVisibleBolt = 6666;
constexpr float kFlashTime = 0.1f;
constexpr float kFlashTurn = 270;
constexpr int kPellets = 6;
constexpr float kBlastHalf = 0.05f;
constexpr float kGunShakeTime = 0.025f;
constexpr float kGunShakeFraction = 0.003f;
constexpr int kMachineGunSpread = 20;
constexpr int kFlameSpread = 20;
constexpr float kEnergySoundPeriod = 0.5f;
constexpr float kBoltSpread = 0.005f;
constexpr double kUnitDraw = 1.0 / 2147483648.0;  // a draw scaled into [0, 1)
constexpr float kDegreesToRadians = 0.0174533f;

// Delay rows of the timing table.
constexpr int kRowMachineGun = 1;
constexpr int kRowFireGun = 2;
constexpr int kRowShockGun = 3;

// A shot reaches the missiles whose box holds its point.
std::function<bool(const engine::Rect&)> holding(const engine::Vec2& point) {
  return [point](const engine::Rect& box) { return box.containsPoint(point); };
}

bool isDying(Monster* monster) { return monster->getState() == STATE_DIE; }
bool canHurt(Monster* monster, int weapon) {
  return DataWareHouse::shareInstance()->getVulnerableWeapon(monster->getType(), weapon);
}
int ammoOf(int kind) { return DataUser::shareInstance()->getCurrentWeaponAmmo(kind); }

// Where a gun hangs when the finger is at `point`: its top half a gun above.
engine::Vec2 hangingAt(engine::Node* gun, const engine::Vec2& point) {
  // A gun 80 high under a finger at y 200 is placed at y 240; shots are aimed from that raised
  // position, not from the finger.
  return point + engine::Vec2(0, gun->getBoundingBox().size.height / 2);
}

// Builds one gun at the user's level for it and hands it to the battle as a hidden child. Null
// stands for a locked weapon or a failed create, and the callers store it as it is.
template <class Gun>
Gun* createGunObject(MainGameScreen* battle, TypeOfWeapons kind, int zOrder) {
  DataUser* user = DataUser::shareInstance();
  if (!user->getWeaponUnlocked(kind)) return nullptr;
  Gun* gun = Gun::create(user->getCurrentWeaponLevel(kind));
  if (!gun) return nullptr;
  gun->setVisible(false);
  battle->addChild(gun, zOrder);
  return gun;
}

}  // namespace

// What differs between the flame gun and the electric gun in their step.
struct MainGameScreen::EnergyGun {
  TypeOfWeapons kind;
  Weapon* gun;
  // References to the battle's own members: each step builds this value anew, and the timers and
  // flags it changes have to outlive the call.
  bool& held;
  bool& delayed;
  float& soundTimer;
  float& energyTimer;
  const char* sound;
  int energyRow;
  TypeHitMonster hit;
};

void MainGameScreen::createHandGun() { handGun_ = createGunObject<HandGun>(this, HANDGUN, kZGuns); }
void MainGameScreen::createShotGun() { shotGun_ = createGunObject<ShotGun>(this, SHOTGUN, kZGuns); }

// The delay callback runs at the interval from the gun's row of the timing table, and is scheduled
// after the null test, so a locked gun has no timer.
void MainGameScreen::createMachineGun() {
  machineGun_ = createGunObject<MachineGun>(this, MACHINEGUN, kZGuns);
  if (!machineGun_) return;
  schedule([this](float dt) { updateDelayShootMachineGun(dt); },
           DataWareHouse::shareInstance()->getTimeApplyDame(kRowMachineGun), "delayShootMachineGun");
}

void MainGameScreen::createFireGun() {
  fireGun_ = createGunObject<FireGun>(this, FIREGUN, kZGuns);
  if (!fireGun_) return;
  schedule([this](float dt) { updateDelayShootFireGun(dt); },
           DataWareHouse::shareInstance()->getTimeApplyDame(kRowFireGun), "delayShootFireGun");
}

void MainGameScreen::createShockGun() {
  shockGun_ = createGunObject<ShockGun>(this, SHOCKGUN, kZGuns);
  if (!shockGun_) return;
  schedule([this](float dt) { updateDelayShootShockGun(dt); },
           DataWareHouse::shareInstance()->getTimeApplyDame(kRowShockGun), "delayShootShockGun");
}

// Plays the empty sound as a side effect, so it belongs to touches; the frame steps ask ammoOf
// instead and stay silent when the gun is empty.
bool MainGameScreen::isOutOfAmmo(int kind) {
  if (ammoOf(kind) >= 1) return false;
  SoundManager::shareInstance()->playSoundEffect("het dan 1.wav");
  return true;
}

// Picks by list order, not by nearness, and passes over dying monsters so that they do not shield
// those behind them.
Monster* MainGameScreen::firstMonsterAt(const engine::Vec2& point) {
  for (Monster* monster : monsters_)
    if (!isDying(monster) && monster->getMrect().containsPoint(point)) return monster;
  return nullptr;
}

// Weapons other than the three held guns answer false.
bool MainGameScreen::getIsHoldGun(int kind) const {
  return kind == MACHINEGUN ? isHoldMachineGun_
         : kind == FIREGUN  ? isHoldFireGun_
                            : kind == SHOCKGUN && isHoldShockGun_;
}

bool MainGameScreen::getIsDelayShoot(int kind) const {
  return kind == MACHINEGUN ? isDelayShootMachineGun_
         : kind == FIREGUN  ? isDelayShootFireGun_
                            : kind == SHOCKGUN && isDelayShootShockGun_;
}

// --- Touches ----------------------------------------------------------------------

bool MainGameScreen::gunTouchBegan(const engine::Vec2& point) {
  switch (typeOfWeapon_) {
    case HANDGUN:
      handleHandgunTouchbegan(point);
      return true;
    case SHOTGUN:
      return shootShotGun(point);
    case MACHINEGUN:
      if (!isOutOfAmmo(MACHINEGUN)) isHoldMachineGun_ = true;
      return true;
    case FIREGUN:
    case SHOCKGUN:
      // Without its object the gun cannot burn, so it spends nothing.
      if ((typeOfWeapon_ == FIREGUN ? !fireGun_ : !shockGun_) || isOutOfAmmo(typeOfWeapon_)) return true;
      // The first unit is paid at the touch, so even a brief tap costs one; updateEnergyGun
      // charges the rest by time.
      spendAmmo(typeOfWeapon_);
      (typeOfWeapon_ == FIREGUN ? isHoldFireGun_ : isHoldShockGun_) = true;
      return true;
    default:
      return true;
  }
}

void MainGameScreen::gunTouchMoved(const engine::Vec2& point) {
  switch (typeOfWeapon_) {
    case HANDGUN:
      if (handGun_) handGun_->setPosition(hangingAt(handGun_, point));
      break;
    case SHOTGUN:
      if (shotGun_) shotGun_->setPosition(hangingAt(shotGun_, point));
      break;
    case MACHINEGUN:
      // Just the target is stored; updateMachineGun moves the gun there on its next frame.
      if (!isOutOfAmmo(MACHINEGUN)) gunPosition_ = point;
      break;
    case FIREGUN:
    case SHOCKGUN: {
      if (isOutOfAmmo(typeOfWeapon_)) break;
      engine::Node* gun = typeOfWeapon_ == FIREGUN ? static_cast<engine::Node*>(fireGun_) : shockGun_;
      if (gun) gun->setPosition(hangingAt(gun, point));
      gunPosition_ = point;
      break;
    }
    default:
      break;
  }
}

void MainGameScreen::gunTouchEnded() {
  if (typeOfWeapon_ == MACHINEGUN) isHoldMachineGun_ = false;
  if (typeOfWeapon_ == FIREGUN) isHoldFireGun_ = false;
  if (typeOfWeapon_ == SHOCKGUN) isHoldShockGun_ = false;
}

// --- Handgun and shotgun --------------------------------------------------------------

void MainGameScreen::handleHandgunTouchbegan(const engine::Vec2& point) {
  if (handgunLessonAllowsShot(point)) shootHandGun(point);
}

// The round is spent before anything is aimed, so a miss costs one too. The gun is moved first,
// since the flash copies its position, and the hit is tested at the same raised point.
void MainGameScreen::shootHandGun(const engine::Vec2& point) {
  if (!handGun_ || isOutOfAmmo(HANDGUN)) return;
  SoundManager::shareInstance()->playSoundEffect("weapon_handgun.wav");
  spendAmmo(HANDGUN);
  const engine::Vec2 muzzle = hangingAt(handGun_, point);
  handGun_->setPosition(muzzle);
  handGun_->setVisible(true);
  handGun_->cartoucheEffect();
  if (engine::Sprite* flash = battlePicture("shoot_effect.png")) {
    flash->setPosition(handGun_->getPosition());
    addChild(flash, kZShotEffect);
    flash->runAction(engine::Sequence::create(
        engine::DelayTime::create(kFlashTime),
        engine::CallFuncN::create([this](engine::Node* node) { removeEffectShoot(node); })));
  }
  updateShottHandgun(muzzle);
}

// Missiles and monsters are tested separately, so one shot can burst a missile and also hit the
// first monster there. Resistance is left to hitMonster.
void MainGameScreen::updateShottHandgun(const engine::Vec2& point) {
  burstMissiles(holding(point));
  Monster* monster = firstMonsterAt(point);
  if (!monster || !handGun_) return;
  monster->setTypeHit(HIT_NORMAL);
  hitMonster(handGun_, monster);
}

// Returns false when the blast meets a monster that resists it, and true otherwise, even with no
// gun or no ammunition.
bool MainGameScreen::shootShotGun(const engine::Vec2& point) {
  if (!shotGun_ || isOutOfAmmo(SHOTGUN)) return true;
  SoundManager::shareInstance()->playSoundEffect("weapon_shotgun.wav");
  spendAmmo(SHOTGUN);
  const engine::Vec2 muzzle = hangingAt(shotGun_, point);
  shotGun_->setPosition(muzzle);
  shotGun_->setVisible(true);
  shotGun_->cartoucheEffect();
  vibrateScreen(kGunShakeTime, static_cast<int>(kGunShakeFraction * visibleSize_.width), 1);

  const float h = shotGun_->getBoundingBox().size.height;
  engine::Animation* pellets = AnimationManager::sharedInstance()->getAnimation("shotgun_effect.plist");
  for (int i = 0; i < kPellets; ++i) {
    const double u1 = random().next() * kUnitDraw;
    const double u2 = random().next() * kUnitDraw;
    // The angle runs over the upper half circle and the distance from 5 to 35 percent of the gun's
    // height: draws of 0.5 with a height of 200 put a pellet 40 straight above the gun. Pellets
    // are just for show; the square below decides the hits.
    const float t = static_cast<float>(u1 * 180 * kDegreesToRadians);
    const float d = static_cast<float>(u2 * h * 0.3 + h * 0.05);
    engine::Sprite* pellet = battlePicture("shotgun_effect_00.png");
    if (!pellet) continue;
    pellet->setPosition(shotGun_->getPosition() + engine::Vec2(d * std::cos(t), d * std::sin(t)));
    addChild(pellet, kZShotEffect);
    auto* done = engine::CallFuncN::create([this](engine::Node* node) { removeEffectShoot(node); });
    pellet->runAction(pellets ? engine::Sequence::create(engine::Animate::create(pellets), done)
                              : engine::Sequence::create(done));
  }

  burstMissiles(holding(muzzle));
  const float half = kBlastHalf * visibleSize_.width;
  const engine::Rect blast(muzzle.x - half, muzzle.y - half, 2 * half, 2 * half);
  // The size is read on each round, so a list that shrinks under a hit is not overrun. A resisting
  // monster ends the loop, leaving later ones unhit, while earlier ones keep their damage.
  for (size_t i = 0; i < monsters_.size(); ++i) {
    Monster* monster = monsters_.at(i);
    if (isDying(monster) || !monster->getMrect().intersectsRect(blast)) continue;
    if (!canHurt(monster, SHOTGUN)) {
      createResist(monster, SHOTGUN);
      return false;
    }
    monster->setTypeHit(HIT_NORMAL);
    hitMonster(shotGun_, monster);
  }
  return true;
}

// Common end of flashes and pellets from three guns. finishHandgunLesson is called for each effect
// removed, six times for a full shotgun blast, so it has to bear repeated calls.
void MainGameScreen::removeEffectShoot(engine::Node* node) {
  node->removeFromParentAndCleanup(true);
  finishHandgunLesson();
}

// --- Continuous guns --------------------------------------------------------------------

bool MainGameScreen::updateContinuousWeapon(float dt) {
  switch (typeOfWeapon_) {
    case CHAINSAW:
      updateChainsaw(dt);
      return true;
    case MACHINEGUN:
      // Just the machine gun can answer false, when its shot meets a resisting monster.
      return updateMachineGun(dt);
    case FIREGUN:
      updateFireGun(dt);
      return true;
    case SHOCKGUN:
      updateShockGun(dt);
      return true;
    default:
      return true;
  }
}

bool MainGameScreen::updateMachineGun(float) {
  if (!machineGun_ || isBoardShown()) return true;
  // Placed and shown before the firing tests, so the gun follows the finger while it is idle or
  // waiting.
  machineGun_->setPosition(hangingAt(machineGun_, gunPosition_));
  machineGun_->setVisible(true);
  if (!isHoldMachineGun_ || isEndGame_ || isDelayShootMachineGun_ || ammoOf(MACHINEGUN) <= 0) return true;

  SoundManager::shareInstance()->playSoundEffect("weapon_handgun.wav");
  spendAmmo(MACHINEGUN);
  // The draw is moved down by 20: 0 gives -20 and 40 gives 20. The flash stays on the gun while
  // the hit uses the scattered point.
  const int rx = static_cast<int>(random().next(2 * kMachineGunSpread + 1)) - kMachineGunSpread;
  const int ry = static_cast<int>(random().next(2 * kMachineGunSpread + 1)) - kMachineGunSpread;
  isDelayShootMachineGun_ = true;
  machineGun_->cartoucheEffect();
  vibrateScreen(kGunShakeTime, static_cast<int>(kGunShakeFraction * visibleSize_.width), 1);

  const engine::Vec2 shot = machineGun_->getPosition() + engine::Vec2(float(rx), float(ry));
  if (engine::Sprite* flash = battlePicture("shoot_effect.png")) {
    flash->setPosition(machineGun_->getPosition());
    addChild(flash, kZShotEffect);
    flash->runAction(engine::Sequence::create(
        engine::RotateBy::create(kFlashTime, kFlashTurn),
        engine::CallFuncN::create([this](engine::Node* node) { removeEffectShoot(node); })));
  }
  burstMissiles(holding(shot));
  Monster* monster = firstMonsterAt(shot);
  if (!monster) return true;
  if (!canHurt(monster, MACHINEGUN)) {
    createResist(monster, MACHINEGUN);
    return false;
  }
  monster->setTypeHit(HIT_NORMAL);
  hitMonster(machineGun_, monster);
  return true;
}

void MainGameScreen::updateFireGun(float dt) {
  updateEnergyGun(dt, {FIREGUN, fireGun_, isHoldFireGun_, isDelayShootFireGun_, fireGunSoundTimer_,
                       fireGunEnergyTimer_, "weapon_firegun.wav", kRowFireGun, HIT_FIRE});
}

void MainGameScreen::updateShockGun(float dt) {
  updateEnergyGun(dt, {SHOCKGUN, shockGun_, isHoldShockGun_, isDelayShootShockGun_, shockGunSoundTimer_,
                       shockGunEnergyTimer_, "weapon_thunder.wav", kRowShockGun, HIT_LIGHTNING});
}

// One frame of fire: sound, ammunition, position, area and hits, in that order. The area and the
// missile test are renewed each frame, but monsters are hurt only while the delay flag is down.
void MainGameScreen::updateEnergyGun(float dt, const EnergyGun& gun) {
  if (!gun.gun || !gun.held || isBoardShown() || isEndGame_ || ammoOf(gun.kind) < 1) return;
  if (gun.soundTimer > kEnergySoundPeriod) {
    SoundManager::shareInstance()->playSoundEffect(gun.sound);
    gun.soundTimer = 0;
  }
  gun.soundTimer += dt;
  // The timer is tested before the frame time is added. With a duration of 1 and frames of 0.25,
  // starting at 0, the sixth frame finds 1.25 and spends a unit. gunTouchEnded does not reset it,
  // so short holds add up.
  if (gun.energyTimer > DataWareHouse::shareInstance()->getDurationDecreaseEnergy(gun.energyRow)) {
    gun.energyTimer = 0;
    spendAmmo(gun.kind);
  }
  gun.energyTimer += dt;
  gun.gun->setPosition(hangingAt(gun.gun, gunPosition_));

  // The sprite whose box burns (or shocks) this frame.
  engine::Sprite* area = nullptr;
  if (gun.kind == FIREGUN) {
    Flame* flame = Flame::create(FLAME_NORMAL);
    if (!flame) return;
    const float x = float(random().next(2 * kFlameSpread) - kFlameSpread);
    const float y = float(random().next(2 * kFlameSpread) - kFlameSpread);
    flame->setPosition(gun.gun->getPosition() + engine::Vec2(x, y));
    addChild(flame, kZDisplay);
    flame->runFlame();
    area = flame;
  } else {
    const int spread = static_cast<int>(kBoltSpread * visibleSize_.width);
    // On a width of 1100 the offset starts from -5.5 and the spread is cut to 5, so a draw of 3
    // gives -2.5, cut to -2.
    const int x = static_cast<int>(-kBoltSpread * visibleSize_.width + random().next(spread));
    const engine::Vec2 at = gun.gun->getPosition() + engine::Vec2(float(x), 0);
    // One bolt stays on show while it plays; a fresh invisible one each frame is what hits.
    if (!getChildByTag(kTagVisibleBolt)) {
      if (Shock* shown = Shock::create(SHOCK_NORMAL)) {
        shown->setPosition(at);
        addChild(shown, kZDisplay, kTagVisibleBolt);
        shown->runShock();
      }
    }
    Shock* bolt = Shock::create(SHOCK_NORMAL);
    if (!bolt) return;
    bolt->setPosition(at);
    addChild(bolt, kZDisplay);
    bolt->runShock();
    bolt->setVisible(false);
    area = bolt;
  }

  const engine::Rect box = area->getBoundingBox();
  burstMissiles([&box](const engine::Rect& missile) { return missile.intersectsRect(box); });
  // The flag is raised after the loop, so one pass can reach several monsters in the box. A
  // resisting one gets its notice and the loop goes on, unlike the shotgun's.
  for (size_t i = 0; i < monsters_.size() && !gun.delayed; ++i) {
    Monster* monster = monsters_.at(i);
    if (isDying(monster) || !monster->getMrect().intersectsRect(box)) continue;
    if (canHurt(monster, gun.kind)) {
      monster->setTypeHit(gun.hit);
      hitMonster(gun.gun, monster);
    } else {
      createResist(monster, gun.kind);
    }
  }
  // Raised even when nobody stood in the box, so a monster that walks in may wait out the rest of
  // the delay.
  gun.delayed = true;
}
