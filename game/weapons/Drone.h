#pragma once
// The laser drone called in over one lane. This holds what the tray and the
// lane choice need: the object, its lane and its place at the lane's start.

#include "weapons/Weapon.h"

class Drone : public Weapon {
 public:
  static Drone* create(int level);

  // Held as an integer: a lane outside 0 to 3 is recorded as it came, and
  // no such value exists in the Lane enumeration.
  virtual int getLaneDrone() const { return lane_; }
  virtual void setLaneDrone(int lane) { lane_ = lane; }

  // Records the lane; for lanes 0 to 3 also puts the drone at the lane's
  // start (x = 0) and in the lane's drawing order.
  void setPos(int lane);

 protected:
  Drone() = default;

 private:
  int lane_ = LANE_0;
};
