/*
 * Builds the gate's sprite, derives the line that stops monsters from its placed box, and plays
 * its reaction to hits. An attacker sets GATE_STATE_ATTACKED, and updateGate, scheduled in create,
 * turns that into a shake. Damage takes a separate path: decreasBlood changes the player's data
 * and has the battle redraw its bar, without touching the state.
 */
#include "battle/GateLane.h"

#include <algorithm>
#include <string>

#include "app/SoundManager.h"
#include "battle/BattleContext.h"
#include "data/Catalogue.h"
#include "data/DataUser.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace {

// Four moves of 0.05 s go +10, -10, +10, -10 on both axes, so a shake lasts 0.2 s and ends where
// it began, in agreement with the line computed by initVertex.
constexpr float kShake = 10;
constexpr float kShakeStep = 0.05f;

std::string pictureName() {
  int world = engine::KeyValueStore::instance().getInteger("CurrentWorld", 0);
  if (world < 0 || world >= kWorldCount) {
    // A damaged store must not leave the battle without a gate.
    engine::logOnce("GateLane:world", engine::LogLevel::Warning, "GateLane",
                    "CurrentWorld " + std::to_string(world) + " is out of range; using 0");
    world = 0;
  }
  const int level = DataUser::shareInstance()->getCurGateBoodLevel();
  // Both numbers count from 0 here, unlike the sheet names: world 0 at level 0 gives
  // fence_map0_0.png.
  return "fence_map" + std::to_string(world) + "_" + std::to_string(level) + ".png";
}

}  // namespace

GateLane* GateLane::create() {
  auto* gate = new GateLane();
  // The battle has the world's gate sheet loaded; the loose picture serves
  // whoever builds a gate without it.
  const std::string picture = pictureName();
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  const bool made =
      frames.hasSpriteFrame(picture) ? gate->initWithSpriteFrame(frames.getSpriteFrameByName(picture)) : [&] {
        engine::Texture* texture = engine::TextureCache::instance().addImage(picture);
        return texture && gate->initWithTexture(texture, engine::Rect({0, 0}, texture->size()), false);
      }();
  if (!made) {
    gate->release();
    return nullptr;
  }
  gate->schedule([gate](float dt) { gate->updateGate(dt); }, "updateGate");
  gate->autorelease();
  return gate;
}

// Reads position and size as they stand, so the gate must be placed first. Call it once: points_
// grows by two with each call, and BattleDebugDraw takes entries 0 and 1.
void GateLane::initVertex() {
  const engine::Vec2 position = getPosition();
  const engine::Size box = getBoundingBox().size;
  const float height = engine::Director::instance().getWinSize().height;
  p1_ = {position.x - 0.2f * box.width, position.y - 0.3f * box.height};
  p2_ = {position.x + 0.3f * box.width, position.y + 0.3f * box.height};
  points_.push_back(p1_);
  points_.push_back(p2_);
  lanePoints_[0] = {position.x - 0.05f * box.width, 0.17f * height};
  lanePoints_[1] = {position.x + 0.3f * box.width, 0.31f * height};
  lanePoints_[2] = {position.x + 0.6f * box.width, 0.43f * height};
  lanePoints_[3] = {position.x + 0.85f * box.width, 0.52f * height};
  const engine::Vec2 along = p2_ - p1_;
  const float length = along.length();
  // A gate without size has no direction; its line then stays "never reached".
  if (length <= 0) return;
  // n has length 1, so lineSide gives a signed distance. With p1 (0, 0) and p2 (3, 4), n is (0.6,
  // 0.8), a 0.8, b -0.6, c 0: the point (5, 0) gives 4, not reached, and (-5, 0) gives -4,
  // reached.
  const engine::Vec2 n = along / length;
  a_ = n.y;
  b_ = -n.x;
  c_ = n.y * p1_.x - n.x * p1_.y;
}

engine::Vec2 GateLane::getLanePoint(int lane) const { return lanePoints_[std::clamp(lane, 0, 3)]; }

void GateLane::decreasBlood(int amount) {
  SoundManager::shareInstance()->playSoundEffect("Door hitting.wav");
  DataUser::shareInstance()->minusCurGateBlood(amount);
  if (BattleContext* battle = BattleContext::getInstance()) battle->updateBloodGateBar();
}

void GateLane::updateGate(float) {
  // Several hits in one frame share one shake. A hit during a running shake is marked handled too
  // and gets none of its own.
  if (state_ != GATE_STATE_ATTACKED) return;
  effectAttacked();
  state_ = GATE_STATE_HANDLED;
}

void GateLane::effectAttacked() {
  if (!effectReady_) return;
  effectReady_ = false;
  runAction(engine::Sequence::create(engine::MoveBy::create(kShakeStep, {kShake, kShake}),
                                     engine::MoveBy::create(kShakeStep, {-kShake, -kShake}),
                                     engine::MoveBy::create(kShakeStep, {kShake, kShake}),
                                     engine::MoveBy::create(kShakeStep, {-kShake, -kShake}),
                                     engine::CallFunc::create([this] { effectAttackedDone(); })));
}

void GateLane::effectAttackedDone() { effectReady_ = true; }
