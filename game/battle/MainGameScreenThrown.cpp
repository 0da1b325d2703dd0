// The three weapons aimed with the finger that then act on their own: the
// grenade thrown where the finger lifts, the laser drone sent along the lane
// under the finger, and the atomic bomb dropped by an aeroplane on the whole
// field. Each spends one unit and then cools down for half a second.

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "battle/BattlePicture.h"
#include "battle/BossHitReceiver.h"
#include "battle/CalledInHit.h"
#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "enemies/Monster.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/armature.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "weapons/Drone.h"
#include "weapons/Grenade.h"

namespace {

// Heights of the aiming bands (window heights), tested from the front lane
// back so that an overlap goes to the lower lane.
struct Band {
  // Both limits are exclusive in laneBandOf, so a point exactly on one of them is outside that
  // band.
  float low, high;
};
// Neighbouring bands overlap by 0.01. A point at 0.235 of the height lies in the first two, and
// laneBandOf returns 0 because it scans upwards from lane 0.
constexpr Band kLaneBands[kLaneCount] = {{0.12f, 0.24f}, {0.23f, 0.37f}, {0.36f, 0.47f}, {0.46f, 0.57f}};
// These two repeat the lower limit of the first band and the upper limit of the last, so they have
// to change together with kLaneBands.
constexpr float kLanesBottom = 0.12f;
constexpr float kLanesTop = 0.57f;
constexpr float kDroneLaneX = 0.5f;
// Roughly the middle of the matching band: 0.12 to 0.24 gives 0.18, and 0.36 to 0.47 gives 0.42.
constexpr float kDroneLaneY[kLaneCount] = {0.18f, 0.3f, 0.42f, 0.52f};

// Seconds for one stroke. vibrateScreen pairs an upward stroke with a downward one, so a single
// shake lasts 0.05 seconds.
constexpr float kThrownShakeStep = 0.025f;
constexpr float kShakeAmplitude = 0.005f;  // window widths

// Monsters are tested against this reach, missiles against the smaller square below, whose full
// side is 0.14 of the width.
constexpr float kGrenadeReach = 0.14f;     // window widths either side of the blast
constexpr float kBlastSquareHalf = 0.07f;  // window widths
// The grenade's jump, its shrinking and its shadow share this duration, so that they arrive
// together.
constexpr float kGrenadeFlight = 1.0f;
constexpr float kGrenadeStartScale = 2.0f;
constexpr float kGrenadeEndScale = 0.6f;
constexpr float kAimPulse = 0.5f;
constexpr float kAimPulseScale = 0.8f;
constexpr int kGrenadeShakes = 3;

// The bomb is called only inside this part of the field (window fractions).
constexpr float kBombZoneBottom = 0.15f;
constexpr float kBombZoneTop = 0.7f;
constexpr float kBombZoneLeft = 0.1f;
constexpr float kBombZoneRight = 0.95f;
constexpr float kAeroplaneY = 0.4f;
constexpr float kAeroplaneFlight = 1.5f;
// The bomb falls and bursts at this fixed spot, wherever the finger touched.
constexpr float kBombX = 0.55f;
constexpr float kBombGroundY = 0.4f;
// Added to the aeroplane's 1.5 seconds, this puts the strike about two seconds after the touch.
constexpr float kBombFall = 0.5f;
constexpr int kBombShakes = 15;

bool hasAmmo(int kind) { return DataUser::shareInstance()->getCurrentWeaponAmmo(kind) >= 1; }

int levelOf(int kind) { return DataUser::shareInstance()->getCurrentWeaponLevel(kind); }

void playEmpty() { SoundManager::shareInstance()->playSoundEffect("het dan 1.wav"); }

// Accepts null, so the callbacks that end an action sequence can pass their node straight on.
void removeNode(engine::Node* node) {
  if (node) node->removeFromParentAndCleanup(true);
}

}  // namespace

// Returns the first band that strictly contains y, or kNoLane when none does. With a height of
// 1000, y = 300 gives lane 1 and y = 120 gives kNoLane, since the lower limit itself is excluded.
int MainGameScreen::laneBandOf(float y, float height) {
  for (int lane = 0; lane < kLaneCount; ++lane)
    if (kLaneBands[lane].low * height < y && y < kLaneBands[lane].high * height) return lane;
  return kNoLane;
}

// Inclusive at both ends, unlike laneBandOf: a point exactly on the outer edge passes here and
// still has no band. Callers that go on to ask for a lane must handle kNoLane.
bool MainGameScreen::checkTouchInSideLane(const engine::Vec2& point) {
  return kLanesBottom * visibleSize_.height <= point.y && point.y <= kLanesTop * visibleSize_.height;
}

// --- Touches ----------------------------------------------------------------------

void MainGameScreen::thrownTouchBegan(const engine::Vec2& point) {
  // For the grenade and the drone a touch only shows the aim, and the launch waits for
  // thrownTouchEnded. The bomb is called at once, on touch-down.
  switch (typeOfWeapon_) {
    case GRENADE:
      // Lack of ammo, a running cooldown and a point off the lanes are refused alike, with the
      // empty sound and no change to the target marker.
      if (!hasAmmo(GRENADE) || !isReadyGrenade_ || !checkTouchInSideLane(point)) {
        playEmpty();
      } else if (grenadeTarget_) {
        grenadeTarget_->setPosition(point);
        grenadeTarget_->setVisible(true);
      }
      break;
    case DRONE:
      // No lane test here, unlike the grenade: the aiming drone may be shown anywhere, and the
      // lane is judged when the finger lifts.
      if (!hasAmmo(DRONE) || !isReadyDrone_) {
        playEmpty();
      } else if (drone_) {
        drone_->setPosition(point);
        drone_->setVisible(true);
      }
      break;
    case HYDROBOMB: {
      if (!hasAmmo(HYDROBOMB) || !isReadyAtomic_ || !checkTouchInSideLane(point)) {
        playEmpty();
        break;
      }
      // With a height of 1000, a touch at y = 130 is inside the lanes but below 150, so it ends
      // here without a sound and without spending a unit.
      const engine::Size size = visibleSize_;
      // The lowest strip of the lanes and the field's sides call nothing.
      if (!(kBombZoneBottom * size.height < point.y && point.y < kBombZoneTop * size.height &&
            kBombZoneLeft * size.width < point.x && point.x < kBombZoneRight * size.width))
        break;
      // The picture is fetched before the cooldown and the spending, so a missing one costs the
      // player nothing.
      engine::Sprite* aeroplane = battlePicture("airplane.png");
      if (!aeroplane) break;
      SoundManager::shareInstance()->playSoundEffect("maybay 1.wav");
      isReadyAtomic_ = false;
      cooldownWeapon(cooldownAtomic_, kCalledInCooldown, HYDROBOMB);
      spendAmmo(HYDROBOMB);
      // The flight starts with the picture just beyond the right edge and ends just beyond the
      // left. For a window 1000 wide and a picture 200 wide, the centre goes from 1100 by -1200 to
      // -100.
      const float width = aeroplane->getContentSize().width;
      aeroplane->setPosition(size.width + width / 2, kAeroplaneY * size.height);
      addChild(aeroplane, kZWorld);
      // The end of the flight drives the rest: removeAirShadow drops the bomb, removeBoomAir ends
      // its fall, and atomiced deals the damage.
      aeroplane->runAction(engine::Sequence::create(
          engine::MoveBy::create(kAeroplaneFlight, {-(size.width + width), 0}),
          engine::CallFuncN::create([this](engine::Node* node) { removeAirShadow(node); })));
      break;
    }
    default:
      break;
  }
}

// Keeps the aim under the finger. It spends nothing and launches nothing.
void MainGameScreen::thrownTouchMoved(const engine::Vec2& point) {
  if (typeOfWeapon_ == GRENADE) {
    if (!grenadeTarget_) return;
    // Tested anew on each move, so the marker vanishes when the finger leaves the lanes and
    // returns when it comes back.
    const bool aims = hasAmmo(GRENADE) && isReadyGrenade_ && checkTouchInSideLane(point);
    if (aims) grenadeTarget_->setPosition(point);
    grenadeTarget_->setVisible(aims);
  } else if (typeOfWeapon_ == DRONE) {
    if (!drone_) return;
    // The aiming drone follows the finger even without ammo or during the cooldown; only the lane
    // highlight depends on being able to launch. A point between no bands passes kNoLane, which
    // clears the highlights.
    drone_->setPosition(point);
    drone_->setVisible(true);
    if (hasAmmo(DRONE) && isReadyDrone_) showDroneLane(laneBandOf(point.y, visibleSize_.height));
  }
}

void MainGameScreen::thrownTouchEnded(const engine::Vec2& point) {
  if (typeOfWeapon_ == GRENADE) {
    // Ammo, cooldown and position are judged at the lift, so a touch begun during the cooldown can
    // still throw if the weapon is ready by now.
    if (hasAmmo(GRENADE) && isReadyGrenade_ && checkTouchInSideLane(point)) throwGrenade(point);
  } else if (typeOfWeapon_ == DRONE) {
    // Hidden before the tests below, so that a refused launch does not leave the aiming drone on
    // the field.
    if (drone_) drone_->setVisible(false);
    if (!hasAmmo(DRONE) || !isReadyDrone_ || !checkTouchInSideLane(point)) return;
    // The lane is the one under the aiming drone, which stands where the
    // finger last was.
    launchDrone(laneBandOf(drone_ ? drone_->getPositionY() : point.y, visibleSize_.height));
  }
}

// --- Grenade ------------------------------------------------------------------------

void MainGameScreen::throwGrenade(const engine::Vec2& point) {
  // The same conditions as in thrownTouchEnded, repeated so that a call from elsewhere cannot
  // throw without ammo or during the cooldown.
  if (!hasAmmo(GRENADE) || !isReadyGrenade_) return;
  // Created before the unit is spent: if creation fails, ammo and readiness stay as they were.
  Grenade* grenade = Grenade::create(levelOf(GRENADE));
  if (!grenade) return;
  isReadyGrenade_ = false;
  cooldownWeapon(cooldownGrenade_, kCalledInCooldown, GRENADE);
  spendAmmo(GRENADE);

  if (grenadeTarget_) {
    // The old pulse is stopped first, so that two do not fight over the scale. The new one shrinks
    // to 0.8 and grows back in one second, the length of the flight, and runs until removeGranade
    // stops it.
    grenadeTarget_->stopAllActions();
    grenadeTarget_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kAimPulse, kAimPulseScale), engine::ScaleTo::create(kAimPulse, 1))));
  }

  // The scale has to come before the bounding box is read, because the box grows with it. A
  // picture 100 high at scale 2 has a box 200 high and starts at y = -100, just below the window.
  grenade->setScale(kGrenadeStartScale);
  grenade->setPosition(point.x, -grenade->getBoundingBox().size.height / 2);
  addChild(grenade, kZGuns);
  // The jump rises by a window height while the grenade shrinks from 2 to 0.6. The hits are dealt
  // only in removeGranade, once both actions have ended.
  grenade->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::JumpTo::create(kGrenadeFlight, point, visibleSize_.height, 1),
                            engine::ScaleTo::create(kGrenadeFlight, kGrenadeEndScale)),
      engine::CallFuncN::create([this](engine::Node* node) { removeGranade(static_cast<Grenade*>(node)); })));

  // Decoration only: the shadow slides straight to the landing point in the same second, and the
  // throw goes on if its picture is missing.
  if (engine::Sprite* shadow = battlePicture("shadow_grenade.png")) {
    shadow->setPosition(point.x, -shadow->getContentSize().height / 2);
    addChild(shadow, kZWorld);
    shadow->runAction(engine::Sequence::create(
        engine::MoveTo::create(kGrenadeFlight, point),
        engine::CallFuncN::create([this](engine::Node* node) { removeGrenadeShadow(node); })));
  }
}

// For a window 1000 wide and a blast at (500, 300), half is 70 and the square spans 430 to 570
// across and 230 to 370 upwards.
engine::Rect MainGameScreen::grenadeBlastSquare(const engine::Vec2& point, float windowWidth) {
  const float half = kBlastSquareHalf * windowWidth;
  return engine::Rect(point.x - half, point.y - half, 2 * half, 2 * half);
}

// A monster is reached when it stands nearer than 0.14 of the width and at most one lane away.
// With a width of 1000 and a blast at x = 500 in lane 2, monsters in lanes 1 to 3 strictly between
// x = 360 and 640 are hit.
bool MainGameScreen::isColideGrenade(const engine::Vec2& point, Monster* monster) {
  if (!monster) return false;
  if (!(std::fabs(monster->getPositionX() - point.x) < kGrenadeReach * visibleSize_.width)) return false;
  const int band = laneBandOf(point.y, visibleSize_.height);
  // A landing point that belongs to no band reaches no monster, however near one stands.
  if (band == kNoLane) return false;
  return std::abs(static_cast<int>(monster->getLaneOfMonster()) - band) <= 1;
}

void MainGameScreen::removeGranade(Grenade* grenade) {
  if (!grenade) return;
  // The grenade deals the hits after it has left the field.
  const engine::RefPtr<Grenade> held(grenade);
  // Read from the grenade itself, and used for the explosion, the missiles and the monsters alike.
  const engine::Vec2 point = grenade->getPosition();
  vibrateScreen(kThrownShakeStep, static_cast<int>(kShakeAmplitude * visibleSize_.width), kGrenadeShakes);
  grenade->removeFromParentAndCleanup(true);
  // The aim ends with the blast: the marker is hidden and its endless pulse stopped.
  if (grenadeTarget_) {
    grenadeTarget_->setVisible(false);
    grenadeTarget_->stopAllActions();
  }

  // The explosion needs both the animation and its first frame. Without either, the sound and the
  // hits still follow.
  engine::Animation* blast = AnimationManager::sharedInstance()->getAnimation("explosion.plist");
  if (engine::Sprite* explosion = blast ? battlePicture("explosion_00.png") : nullptr) {
    // Raised by half its height, so that the foot of the picture stands on the landing point.
    explosion->setPosition(point.x, point.y + explosion->getContentSize().height / 2);
    addChild(explosion, kZDisplay);
    explosion->runAction(engine::Sequence::create(
        engine::Animate::create(blast),
        engine::CallFuncN::create([this](engine::Node* node) { removeExplosionGrenade(node); })));
  }
  SoundManager::shareInstance()->playSoundEffect("weapon_grenade.wav");

  // Missiles are judged by the square alone, so the lane rule for monsters does not apply to them.
  burstMissilesIn(grenadeBlastSquare(point, visibleSize_.width));

  // A copy: a boss counting the hit may summon into the roster.
  const engine::RefVector<Monster> reached(monsters_);
  // Monsters are taken in the order of the roster, and that order decides which ones a resisting
  // monster shields. Those already passed keep their damage.
  DataWareHouse* data = DataWareHouse::shareInstance();
  for (Monster* monster : reached) {
    if (!isColideGrenade(point, monster)) continue;
    // A monster that shrugs the blast off shields the ones after it.
    if (!data->getVulnerableWeapon(monster->getType(), GRENADE)) {
      createResist(monster, GRENADE);
      break;
    }
    hitByCalledInWeapon(*this, grenade, monster);
  }
}

void MainGameScreen::removeGrenadeShadow(engine::Node* node) { removeNode(node); }

void MainGameScreen::removeExplosionGrenade(engine::Node* node) { removeNode(node); }

// --- Laser drone ----------------------------------------------------------------------

void MainGameScreen::createAimingDrone() {
  // Without the unlock drone_ is not set here, which is why the touch handlers test it before use.
  if (!DataUser::shareInstance()->getWeaponUnlocked(DRONE)) return;
  drone_ = Drone::create(levelOf(DRONE));
  if (!drone_) return;
  // Parked one window width to the left and hidden until a touch places it.
  drone_->setPosition(-visibleSize_.width, 0);
  drone_->setVisible(false);
  addChild(drone_, kZDisplay);
}

// Prepares one hidden highlight per lane. Lane 0 takes "drone_lane_00.png"; a missing picture
// leaves its slot null, and the methods below skip it.
void MainGameScreen::createDroneLane() {
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile("drone_line.plist");
  for (int lane = 0; lane < kLaneCount; ++lane) {
    droneLanes_[lane] = battlePicture("drone_lane_0" + std::to_string(lane) + ".png");
    if (!droneLanes_[lane]) continue;
    droneLanes_[lane]->setPosition(kDroneLaneX * visibleSize_.width, kDroneLaneY[lane] * visibleSize_.height);
    droneLanes_[lane]->setVisible(false);
    addChild(droneLanes_[lane], kZWorld);
  }
}

// The bounds check sits here, so showDroneLane and hideDroneLane may be given kNoLane.
engine::Sprite* MainGameScreen::getDroneLane(int lane) const {
  return lane >= 0 && lane < kLaneCount ? droneLanes_[lane] : nullptr;
}

// Clears the highlights before lighting one, so at most one lane is lit. A lane out of range just
// clears them.
void MainGameScreen::showDroneLane(int lane) {
  for (engine::Sprite* highlight : droneLanes_)
    if (highlight) highlight->setVisible(false);
  if (engine::Sprite* highlight = getDroneLane(lane)) highlight->setVisible(true);
}

// Touches only the given lane: a highlight lit meanwhile for another lane stays.
void MainGameScreen::hideDroneLane(int lane) {
  if (engine::Sprite* highlight = getDroneLane(lane)) highlight->setVisible(false);
}

void MainGameScreen::launchDrone(int lane) {
  // On the edge of the lanes that no band owns the call is refused: nothing
  // is spent and nothing flies.
  if (lane < 0 || lane >= kLaneCount) return;
  // The flying drone is a new object; drone_ remains the aiming one and can be shown again during
  // the flight.
  Drone* flying = Drone::create(levelOf(DRONE));
  if (!flying) return;
  isReadyDrone_ = false;
  cooldownWeapon(cooldownDrone_, kCalledInCooldown, DRONE);
  spendAmmo(DRONE);
  // The tag lets monsters made during the flight list it too.
  addChild(flying, kZWorld, Monster::kDroneTag);
  flying->setPos(lane);
  DataWareHouse* data = DataWareHouse::shareInstance();
  // The drone is registered with the whole roster, resisting monsters included. They show their
  // resistance at launch and, unlike with the grenade, do not end the loop.
  for (Monster* monster : monsters_) {
    monster->addDroneToList(flying);
    if (!data->getVulnerableWeapon(monster->getType(), DRONE)) createResist(monster, DRONE);
  }
  // The flight starts last, after the lane is set and the monsters have listed the drone.
  flying->updateSweep();
  flying->sweep();
  flying->move();
}

// --- Atomic bomb ------------------------------------------------------------------------

void MainGameScreen::removeAirShadow(engine::Node* aeroplane) {
  // The markers stay hidden until removeAtomicEffect brings them back at the end of the blast.
  if (atomicMarker_) atomicMarker_->setVisible(false);
  if (atomicSkull_) atomicSkull_->setVisible(false);
  removeNode(aeroplane);
  engine::Sprite* bomb = battlePicture("atom_bomb.png");
  // The unit is already spent by now, so without the picture the bomb strikes at once instead of
  // being lost.
  if (!bomb) {
    atomiced();
    return;
  }
  // Starts just above the top edge and falls straight down, since both ends of the move share
  // kBombX.
  bomb->setPosition(kBombX * visibleSize_.width, visibleSize_.height + bomb->getContentSize().height / 2);
  addChild(bomb, kZDisplay);
  bomb->runAction(engine::Sequence::create(
      engine::MoveTo::create(kBombFall, {kBombX * visibleSize_.width, kBombGroundY * visibleSize_.height}),
      engine::CallFuncN::create([this](engine::Node* node) { removeBoomAir(node); })));
}

void MainGameScreen::removeBoomAir(engine::Node* bomb) {
  SoundManager::shareInstance()->playSoundEffect("bom_3.wav");
  removeNode(bomb);
  atomiced();
}

// The damage does not wait for the blast animation: it is dealt in this call, even if the armature
// cannot be created.
void MainGameScreen::atomiced() {
  vibrateScreen(kThrownShakeStep, static_cast<int>(kShakeAmplitude * visibleSize_.width), kBombShakes);
  if (engine::Armature* blast = engine::Armature::create("atomic bomb 01")) {
    blast->setPosition(kBombX * visibleSize_.width, kBombGroundY * visibleSize_.height);
    addChild(blast, kZDisplay);
    // Zero for the loop argument plays the movement once, so it reaches the Complete event that
    // removeAtomicEffect waits for.
    blast->getAnimation()->play("atomic_effect", -1, 0);
    blast->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& id) {
          removeAtomicEffect(armature, type, id);
        });
  }
  if (monsters_.empty()) return;
  burstAllMissiles();

  // Read once for the whole field, with the weapon level at the moment of the strike, not of the
  // call.
  const int power = DataWareHouse::shareInstance()->getDamgeUpgradeWeapon(HYDROBOMB, levelOf(HYDROBOMB));
  // A copy: a boss counting the hit may summon into the roster.
  const engine::RefVector<Monster> field(monsters_);
  for (Monster* monster : field) {
    monster->setTypeHit(HIT_NORMAL);
    if (monster->getTypeApply() != APPLY_NORMAL) continue;
    const int kind = monster->getType();
    // No vulnerability test and no critical hit: the bomb reaches everything.
    const int damage = damageOf(power, monster->getDefence(),
                                DataWareHouse::shareInstance()->getPerApplyDameWeapon(kind, HYDROBOMB));
    // Position and height are read before the blood is reduced, so the label does not depend on
    // what the hit does to the monster.
    const engine::Vec2 at = monster->getPosition();
    const float height = monster->getContentSize().height;
    // These two kinds may carry a shield. Their label also differs: for a height of 200 it stands
    // 100 above the position for BOSS_ULTIMATE and 200 for BOSS_AMORED.
    if (kind == BOSS_ULTIMATE || kind == BOSS_AMORED) {
      const engine::Vec2 labelAt(at.x, at.y + (kind == BOSS_ULTIMATE ? height / 2 : height));
      auto* boss = dynamic_cast<BossHitReceiver*>(monster);
      const float shield = boss && boss->getIsShield() ? boss->getBloodShield() : 0;
      // A shield at least as strong as the damage takes it whole: 500 against 300 leaves 200. The
      // blood is untouched and updateCountHit is not called.
      if (boss && boss->getIsShield() && shield >= static_cast<float>(damage)) {
        boss->setBloodShield(shield - static_cast<float>(damage));
        createDamgeLabel(damage, labelAt);
        continue;
      }
      // The shield, if up, takes what it has left and the rest goes through.
      const int through = static_cast<int>(static_cast<float>(damage) - shield);
      // With a shield of 100 and a damage of 300, the shield drops to 0 and 200 reaches the blood;
      // the label shows 200 as well.
      if (boss && boss->getIsShield()) boss->setBloodShield(0);
      monster->decreasedBlood(through);
      createDamgeLabel(through, labelAt);
      if (boss) boss->updateCountHit();
      continue;
    }
    // A monster already dying or out of blood gets neither a second loss nor a label.
    if (monster->getState() == STATE_DIE || monster->getBlood() <= 0) continue;
    monster->decreasedBlood(damage);
    createDamgeLabel(damage, {at.x, at.y + height});
  }
}

void MainGameScreen::removeAtomicEffect(engine::Armature* armature, engine::MovementEventType type,
                                        const std::string&) {
  // Only the end of the blast matters; its start comes through here too.
  if (type != engine::MovementEventType::Complete || !armature) return;
  // The callback captures this object, so it is cleared before the armature leaves the field.
  armature->getAnimation()->setMovementEventCallFunc(nullptr);
  armature->removeFromParentAndCleanup(true);
  // The player may have changed weapon during the blast; the markers return only if the bomb is
  // still selected.
  if (typeOfWeapon_ != HYDROBOMB) return;
  if (atomicMarker_) atomicMarker_->setVisible(true);
  if (atomicSkull_) atomicSkull_->setVisible(true);
}
