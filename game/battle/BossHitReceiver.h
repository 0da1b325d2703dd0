#pragma once
// What the hit rule asks of a boss beyond the monster base: the count of
// hits that drives its skills, and the shield that the armoured and the
// ultimate boss carry. A boss class implements it next to Monster; the
// other bosses keep the shield defaults (no shield).

class BossHitReceiver {
 public:
  virtual void updateCountHit() = 0;
  virtual bool getIsShield() { return false; }
  virtual float getBloodShield() { return 0; }
  virtual void setBloodShield(float) {}
  virtual void createEffectShieldHit() {}

 protected:
  ~BossHitReceiver() = default;
};
