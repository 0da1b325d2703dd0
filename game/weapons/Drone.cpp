/*
 * Flies a drone along one lane, hitting monsters as its beam passes and dropping short-lived trail
 * sprites. setPos has to come before move, which takes the flight's height from the current
 * position. updateSweep starts the timers behind updateDrone and the trails, while move runs the
 * flight as an action whose last step is removeDrone. The battle supplies the monster roster and
 * the layer for the trails; it is looked up at each use and may be absent.
 */
#include "weapons/Drone.h"

#include <cmath>

#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "battle/CalledInHit.h"
#include "data/DataWareHouse.h"
#include "enemies/Monster.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/armature.h"
#include "engine/director.h"
#include "weapons/WeaponFactory.h"

namespace {
struct LanePlace {
  float y;  // fraction of the window height
  int z;
};
// Front lanes draw over the lanes behind them.
constexpr LanePlace kLanePlaces[kLaneCount] = {{0.19f, 4}, {0.33f, 3}, {0.45f, 2}, {0.54f, 1}};

constexpr float kBeamAhead = 1.8f;   // drone content widths
constexpr float kBeamReach = 0.05f;  // window widths either side of the beam
constexpr float kEndBeyond = 0.9f;   // bounding-box widths past the right edge
constexpr float kLightAhead = 2.2f;  // drone widths
constexpr float kLightPeriod = 0.05f;
constexpr float kCrackPeriod = 0.1f;
constexpr int kZLight = 1;
constexpr int kZCrack = 2;
constexpr const char* kUpdateKey = "updateDrone";

engine::Size droneWindow() { return engine::Director::instance().getWinSize(); }

}  // namespace

Drone* Drone::create(int level) {
  return weapons::made(new Drone(), [level](Drone* drone) {
    if (!drone->initWeponInGame(level, DRONE)) return false;
    // An anchor y of -4 draws the picture four of its own heights above the drone's position, so
    // the position itself can lie down on the lane.
    drone->setAnchorPoint(engine::Vec2(0.5f, -4));
    return true;
  });
}

void Drone::setPos(int lane) {
  setLaneDrone(lane);
  if (lane < 0 || lane >= kLaneCount) return;
  // In a window 640 high, lane 1 starts at y = 0.33 * 640 = 211.2 with z 3.
  setPosition(0, kLanePlaces[lane].y * droneWindow().height);
  setLocalZOrder(kLanePlaces[lane].z);
}

void Drone::sweep() {
  engine::Armature* beam = engine::Armature::create("Drone Effect 01");
  if (!beam) return;
  beam->setPosition(kBeamAhead * getContentSize().width, 0);
  beam->setAnchorPoint(engine::Vec2(0.5f, 0.82f));
  addChild(beam);
  beam->getAnimation()->play("Drone 01", -1, 1);
}

void Drone::updateSweep() {
  // removeDrone cancels the hit test through this same key.
  schedule([this](float dt) { updateDrone(dt); }, kUpdateKey);
  schedule([this](float dt) { updateEffectLight(dt); }, kLightPeriod, "updateEffectLight");
  schedule([this](float dt) { updateEffectCrack(dt); }, kCrackPeriod, "updateEffectCrack");
}

void Drone::move() {
  SoundManager::shareInstance()->playSoundEffect("drone.wav");
  // The anchor's x is 0.5, so stopping 0.9 widths past the window's width puts the drone's left
  // edge 0.4 widths beyond it.
  const engine::Vec2 end(droneWindow().width + kEndBeyond * getBoundingBox().size.width, getPositionY());
  runAction(
      engine::Sequence::create(engine::MoveTo::create(kFlightSeconds, end),
                               engine::CallFuncN::create([this](engine::Node* node) { removeDrone(node); })));
}

float Drone::beamX() const { return getPositionX() + kBeamAhead * getContentSize().width; }

void Drone::updateDrone(float) {
  BattleContext* battle = BattleContext::getInstance();
  if (!battle) return;
  const float beam = beamX();
  const float reach = kBeamReach * droneWindow().width;
  DataWareHouse* data = DataWareHouse::shareInstance();
  engine::RefVector<Monster>& monsters = battle->getMonsters();
  // By index: a boss counting a hit may summon, which appends to the roster.
  for (size_t i = 0; i < monsters.size(); ++i) {
    Monster* monster = monsters.at(i);
    if (static_cast<int>(monster->getLaneOfMonster()) != lane_ || monster->getState() == STATE_DIE) continue;
    if (!(std::fabs(monster->getPositionX() - beam) < reach)) continue;
    // A kind the drone cannot hurt is passed by: its notice came at the launch.
    if (!data->getVulnerableWeapon(monster->getType(), DRONE) || !monster->isIndroneList(this)) continue;
    // A monster can stay within reach for several frames: in a window 1000 wide, reach is 50 and
    // the band 100. Taking the drone off the monster's list before the hit keeps later frames from
    // hitting it again.
    monster->removeDroneFromList(this);
    hitByCalledInWeapon(*battle, this, monster);
  }
}

void Drone::addTrail(const char* frame, const char* sheet, int z, float offset) {
  BattleContext* battle = BattleContext::getInstance();
  engine::Node* layer = battle ? battle->getBattleLayer() : nullptr;
  engine::Animation* animation = AnimationManager::sharedInstance()->getAnimation(sheet);
  // Checked before a sprite is made, because the trail is removed by the step that follows its
  // animation.
  if (!layer || !animation) return;
  engine::Sprite* trail = weapons::pictureSprite(frame);
  if (!trail) return;
  trail->setPosition(getPosition() + engine::Vec2(offset * getContentSize().width, 0));
  // Added to the battle layer and not to the drone, so the trail stays where it was dropped while
  // the drone flies on.
  layer->addChild(trail, z);
  trail->runAction(engine::Sequence::create(
      engine::Animate::create(animation),
      engine::CallFuncN::create([](engine::Node* node) { removeDroneLaneEffect(node); })));
}

void Drone::updateEffectLight(float) {
  addTrail("drone_lane_effect_00.png", "drone_lane_effect.plist", kZLight, kLightAhead);
}

void Drone::updateEffectCrack(float) {
  addTrail("drone_effect_light_00.png", "drone_effect_light.plist", kZCrack, kLightAhead);
}

void Drone::removeDroneLaneEffect(engine::Node* node) {
  if (node) node->removeFromParentAndCleanup(true);
}

// Called as the last step of the drone's own flight action, so the object is still in use while it
// is being removed.
void Drone::removeDrone(engine::Node*) {
  unschedule(kUpdateKey);
  removeAllChildrenWithCleanup(true);
  const int lane = lane_;
  // Held until the battle is told: removing may release the last reference.
  retain();
  removeFromParentAndCleanup(true);
  if (BattleContext* battle = BattleContext::getInstance()) battle->hideDroneLane(lane);
  release();
}
