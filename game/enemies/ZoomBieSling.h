#pragma once
// The spider: comes down on its thread over a lane of its own choosing, hangs
// there and spits silk at the gate at every frame event of its movements.

#include "enemies/Monster.h"

class ZoomBieSling : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_SLING;

  static ZoomBieSling* create(Lane lane);

  // Nothing at all while dying.
  void updateMonster(float dt) override;
  // The base death, then a fade-out.
  void die() override;
  // The base set-up, the thread, and a lane drawn again.
  bool initMonster(const std::string& name, Lane lane) override;
  void createAI() override;
  void afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                   const std::string& id) override;
  // Descends by 5 % of the screen width every `speed` seconds.
  void monsterMove() override;

  float getHangHeight() const { return hangHeight_; }
  engine::Sprite* getThread() const { return thread_; }
  float getColumnX() const { return columnX_; }

 private:
  friend class Monster;
  ZoomBieSling() : Monster(kKind) {}
  void attack();
  void shootSilk();

  float hangHeight_ = 0;
  float columnX_ = 0;
  engine::Sprite* thread_ = nullptr;  // child
};
