#pragma once
// The laser drone called in over one lane. This holds what the tray and the
// lane choice need: the object, its lane and its place at the lane's start.

#include "weapons/Weapon.h"

class Drone : public Weapon {
 public:
  static Drone* create(int level);

  virtual Lane getLaneDrone() const { return lane_; }
  virtual void setLaneDrone(Lane lane) { lane_ = lane; }

  // Records the lane; for lanes 0 to 3 also puts the drone at the lane's
  // start (x = 0) and in the lane's drawing order.
  void setPos(int lane);

 protected:
  Drone() = default;

 private:
  Lane lane_ = LANE_0;
};
