#pragma once
// The ultimate queen, the last boss: she arrives with an earthquake and
// stays where she shows up; she spits poison balls, blows poison bubbles the
// player can pop, fires a volley of seven lasers after a wind-up that hits
// can break, calls lava swarm creatures and raises a shield like the tank's.
// Her death ends the story: the battle fades to black and the closing screen
// takes its place.

#include <vector>

#include "enemies/BossMonster.h"
#include "enemies/BossShield.h"

class BossUltimate : public BossMonster {
 public:
  static constexpr TypeOfMonster kKind = BOSS_ULTIMATE;
  // SKILL_BUBBLE's flag is set after the bubbles and after the lasers alike;
  // SKILL_POISON's flag is never set, so there is always a skill to use.
  enum Skill {
    SKILL_POISON = 1,
    SKILL_BUBBLE,
    SKILL_ENERGY,
    SKILL_CALL,
    SKILL_SHIELD,
    SKILL_COUNT = SKILL_SHIELD
  };
  static constexpr float kEarthquakeSeconds = 5;
  static constexpr int kLaserCount = 7;
  // Tag of the black layer she fades the battle to.
  static constexpr int kTagFade = 2121;

  static BossUltimate* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void die() override;
  void removeAfterDie(engine::Armature* armature, engine::MovementEventType type,
                      const std::string& id) override;

  bool getIsShield() override { return shield_.isUp(); }
  float getBloodShield() override { return shield_.getBlood(); }
  void setBloodShield(float value) override { shield_.setBlood(value); }
  void createEffectShieldHit() override { shield_.hit(); }
  const BossShield& getShield() const { return shield_; }
  // Where the lasers of the running volley still have to go.
  const std::vector<engine::Vec2>& getLaserTargets() const { return laserTargets_; }

 protected:
  void disibleSkillUsed(int type) override;
  std::vector<int> skillCandidates() override;
  void useSkill(int skill) override;
  // No bag: the story ends instead.
  void removeBossAfterTime() override;

 private:
  friend class Monster;
  BossUltimate();
  void entrance();
  void afterVibarteScreen();
  void beforeStart();
  void start();
  // The flags cleared by a skill that sets none of its own.
  void clearSkillFlags();
  void shootPoisonBall();
  void createPoisonBall();
  void removePoisonBall(engine::Node* ball);
  void afterShootPoisonBall();
  void bubblePoison();
  void createBubblePoison(const std::string& event);
  void afterBubblePoison();
  void getEnery();
  void afterGetEnery();
  void finalSkill();
  void createLazers(const std::string& event);
  void afterFinalSkill();
  void activeShield();
  void afterShield();
  void disableShield();
  void effectChangeScreen();

  BossShield shield_;
  std::vector<engine::Vec2> laserTargets_;
};
