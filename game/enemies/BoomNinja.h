#pragma once
// The ninja boss's timed bomb: it is thrown to just before the gate, counts
// 3, 2, 1, 0 a second apart and then bursts on the gate, unless the player's
// weapons burst it first (the knife needs three strokes across it). The
// battle keeps the bombs on the field in a list.

#include <functional>

#include "engine/sprite.h"

namespace engine {
class LabelTTF;
}

class BoomNinja : public engine::Sprite {
 public:
  // From the frame "boom_ninja_02.png" at scale 2, with its aim marker
  // pulsing; null when the frame is missing.
  static BoomNinja* create();

  static constexpr int kKnifeHitsToBurst = 3;
  static constexpr int kStartCount = 3;

  // Knife strokes taken; counted and judged by the battle.
  virtual int getCoutKnifeHit() const { return coutKnifeHit_; }
  virtual void setCoutKnifeHit(int value) { coutKnifeHit_ = value; }
  // True once the player has burst it.
  virtual bool getIsDestroy() const { return isDestroy_; }
  virtual void setIsDestroy(bool value) { isDestroy_ = value; }

  // One jump to a spot before the gate on lane 2 or 3 (drawn at even odds,
  // whatever the thrower's lane), then the countdown.
  void fly(int lane);
  // Defused by the player: no countdown, no explosion, no harm; it plays its
  // burst and leaves the field.
  void burst();

  // The number shown, kStartCount from landing; -1 while in flight.
  int getCountdown() const { return countdown_; }
  engine::LabelTTF* getCountdownLabel() const { return label_; }

 private:
  BoomNinja() = default;
  void createTargetPoint();
  void showTime();
  void runTime(float dt);
  // The countdown ran out: the gate takes the blast and the bomb goes.
  void destroy();
  void removeBurst(engine::Node* node);
  // The burst animation, then `then`.
  void playBurst(std::function<void()> then);

  int coutKnifeHit_ = 0;
  bool isDestroy_ = false;
  int countdown_ = -1;
  engine::LabelTTF* label_ = nullptr;  // child
};
