#pragma once
// The armoured tank: drives in, moves between two rows, fires machine-gun
// bursts, a rocket salvo after a wind-up that hits can break, a flame
// thrower from the front row, calls kamikazes, and raises an energy shield
// worth a tenth of its blood that the battle drains before its blood.

#include "enemies/BossMonster.h"
#include "enemies/BossShield.h"

class BossAmored : public BossMonster {
 public:
  static constexpr TypeOfMonster kKind = BOSS_AMORED;
  enum Skill {
    SKILL_MOVE = 1,
    SKILL_CALL,
    SKILL_SHOOT,
    SKILL_ROCKET,
    SKILL_FLAME,
    SKILL_SHIELD,
    SKILL_COUNT = SKILL_SHIELD
  };
  // Tag of the flame on the tank while it burns.
  static constexpr int kFlameTag = 1000;

  static BossAmored* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void die() override;

  bool getIsShield() override { return shield_.isUp(); }
  float getBloodShield() override { return shield_.getBlood(); }
  void setBloodShield(float value) override { shield_.setBlood(value); }
  void createEffectShieldHit() override { shield_.hit(); }

  // What is left of the shield, in % of a full one.
  float getPercentageBloodShield() const { return shield_.percentage(getMaxBlood()); }
  engine::Sprite* getShieldSprite() const { return shield_.getSprite(); }
  engine::ProgressTimer* getShieldBar() const { return shield_.getBar(); }
  engine::Sprite* getShieldBarFrame() const { return shield_.getBarFrame(); }

 protected:
  void disibleSkillUsed(int type) override;
  std::vector<int> skillCandidates() override;
  void useSkill(int skill) override;

 private:
  friend class Monster;
  BossAmored();
  void activeShield();
  void afterShield();
  void disableShield();
  void shoot();
  void afterShoot();
  void getEnery();
  void afterGetEnery();
  void rocket();
  void createRocket();
  void rocketMoveDone(engine::Node* rocket);
  void afterRocket();
  void flame();
  void createFire(const std::string& event);
  void afterFlame();

  BossShield shield_;
};
