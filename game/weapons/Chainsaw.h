#pragma once
// The chainsaw: its picture, its sawing animation per level and the state the
// battle drives it through while the finger holds it down.

#include "weapons/Weapon.h"

enum StateChainsaw {
  CHAINSAW_START = 2,       // finger down, sawing starts next frame
  CHAINSAW_SAWING = 3,      // draining the energy meter
  CHAINSAW_RECHARGE = 4,    // released, recharge starts next frame
  CHAINSAW_RECHARGING = 5,  // filling the energy meter
  CHAINSAW_RELEASED = 6,    // idle
  CHAINSAW_EMPTY = 7,       // out of energy, waiting to recharge
};

class Chainsaw : public Weapon {
 public:
  // Created idle (CHAINSAW_RELEASED).
  static Chainsaw* create(int level);

  virtual StateChainsaw getState() const { return state_; }
  virtual void setState(StateChainsaw state) { state_ = state; }

  // Loops the sawing animation of that upgrade level (0 to 3); any other
  // level does nothing.
  void saw(int level);

 protected:
  Chainsaw() = default;

 private:
  StateChainsaw state_ = CHAINSAW_RELEASED;
};
