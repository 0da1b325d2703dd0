#pragma once
// The laser drone called in over one lane: it crosses the screen in 2 s and
// zaps each monster of its lane once as its beam passes, while the beam's
// light and cracks trail along the ground. The battle also keeps one as the
// aiming drone under the finger.

#include "weapons/Weapon.h"

class Drone : public Weapon {
 public:
  static Drone* create(int level);

  // The crossing, in seconds.
  static constexpr float kFlightSeconds = 2.0f;

  // Held as an integer: a lane outside 0 to 3 is recorded as it came, and
  // no such value exists in the Lane enumeration.
  virtual int getLaneDrone() const { return lane_; }
  virtual void setLaneDrone(int lane) { lane_ = lane; }

  // Records the lane; for lanes 0 to 3 also puts the drone at the lane's
  // start (x = 0) and in the lane's drawing order.
  void setPos(int lane);
  // The beam below the drone, looping.
  void sweep();
  // The hit test every frame, the beam's light every 0.05 s and its cracks
  // every 0.1 s.
  void updateSweep();
  // Off across the screen in 2 s, then gone.
  void move();
  // Hits each monster of the lane near the beam that it may still hit.
  void updateDrone(float dt);
  void updateEffectLight(float dt);
  void updateEffectCrack(float dt);
  // The end of the flight: the drone leaves the field and its lane's
  // highlight goes.
  void removeDrone(engine::Node* node);
  // Static: a trail outlives the drone that left it.
  static void removeDroneLaneEffect(engine::Node* node);

  // Where the beam meets the ground, as an x in the battle layer.
  float beamX() const;

 protected:
  Drone() = default;

 private:
  // A trail sprite at `offset` drone widths ahead, playing the sheet's
  // animation once.
  void addTrail(const char* frame, const char* sheet, int z, float offset);

  int lane_ = LANE_0;
};
