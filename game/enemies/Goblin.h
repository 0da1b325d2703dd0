#pragma once
// The goblin thief: never attacks. It wanders between the points of the two
// front rows of a board over the lanes, spills items from its bag when hit,
// and runs home after 10 seconds with whatever it still carries.

#include <vector>

#include "enemies/Monster.h"

class Goblin : public Monster {
 public:
  static constexpr TypeOfMonster kKind = GOBLIN;

  static Goblin* create(Lane lane);

  void updateMonster(float dt) override;
  // Everything left in the bag spills, then the base death.
  void die() override;
  void createAI() override;
  void getHit() override;
  void afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                   const std::string& id) override;
  // It never walks: it moves between board points.
  void monsterMove() override {}

  // 3 rows of 4 points, one per lane.
  const std::vector<std::vector<engine::Vec2>>& getBoard() const { return board_; }
  engine::Vec2 getTargetPoint() const { return target_; }
  engine::Vec2 getStartPoint() const { return start_; }

 private:
  friend class Monster;
  Goblin() : Monster(kKind) {}
  void createBoard();
  void move();
  void randomTargetPos();
  float getSpeedMove() const;
  void stopRun();
  void idle();
  void UpdateRandomPos(float dt);
  void UpdateTimeInvi(float dt);
  void moveOutScreen();
  void remove();
  void spill(float count);

  std::vector<std::vector<engine::Vec2>> board_;
  engine::Vec2 target_;
  engine::Vec2 start_;
};
