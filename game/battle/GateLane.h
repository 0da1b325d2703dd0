#pragma once
// The gate across the left end of the lanes: the picture of the world at the
// gate's upgrade level, the line that monsters must not pass, the points where
// each lane strikes it, and a short shake when it is hit. Its blood lives in
// the player's progress, so that the result boards can read it.

#include <vector>

#include "engine/geometry.h"
#include "engine/sprite.h"

enum StateGate {
  GATE_STATE_NORMAL = 0,
  GATE_STATE_ATTACKED = 1,  // set by an attacker; the next update shakes the gate
  GATE_STATE_HANDLED = 2,
};

// One kind of gate so far; its look comes from the picture of the world and
// the upgrade level.
enum TypeOfGate {
  GATE_FENCE = 0,
};

class GateLane : public engine::Sprite {
 public:
  // The picture of "CurrentWorld" at the gate-blood upgrade level; null when
  // the picture is missing.
  static GateLane* create();

  virtual int getLevel() const { return level_; }
  virtual void setLevel(int value) { level_ = value; }
  virtual int getMaxBlood() const { return maxBlood_; }
  virtual void setMaxBlood(int value) { maxBlood_ = value; }
  virtual StateGate getState() const { return state_; }
  virtual void setState(StateGate value) { state_ = value; }
  virtual TypeOfGate getType() const { return type_; }
  virtual void setType(TypeOfGate value) { type_ = value; }

  // From the gate's position and bounding box: its end points, lane points
  // and line. The battle calls it once the gate is placed.
  void initVertex();
  // Plays the door sound, takes `amount` off the stored gate blood and
  // refreshes the battle's gate bar.
  void decreasBlood(int amount);
  void updateGate(float dt);
  // Shakes the gate unless a shake is already running.
  void effectAttacked();

  // a·x + b·y − c; negative once a point has passed the gate's line.
  float lineSide(engine::Vec2 point) const { return a_ * point.x + b_ * point.y - c_; }
  bool hasReached(engine::Vec2 point) const { return lineSide(point) < 0; }
  float getLineA() const { return a_; }
  float getLineB() const { return b_; }
  float getLineC() const { return c_; }
  const std::vector<engine::Vec2>& getListPoint() const { return points_; }
  // Where lane 0..3 strikes the gate; lanes outside are held in range.
  engine::Vec2 getLanePoint(int lane) const;
  bool getIsEffectReady() const { return effectReady_; }

 private:
  GateLane() = default;
  void effectAttackedDone();

  int level_ = 0;
  int maxBlood_ = 0;
  StateGate state_ = GATE_STATE_NORMAL;
  TypeOfGate type_ = GATE_FENCE;
  bool effectReady_ = true;
  engine::Vec2 p1_, p2_;
  std::vector<engine::Vec2> points_;
  engine::Vec2 lanePoints_[4];
  float a_ = 0, b_ = 0, c_ = 0;
};
