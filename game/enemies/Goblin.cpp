/*
 * Drives a monster that enters near the right edge, moves between random board points and drops
 * items when hurt. createAI in STATE_NEW places it, starts the repeating wander timer and queues
 * the run home; in the two ready states it starts the death or the hit. Each move ends in idle
 * unless the next wander tick replaces it first, and moveOutScreen cancels that timer and leads to
 * remove.
 */
#include "enemies/Goblin.h"

#include "battle/BattleContext.h"
#include "engine/actions.h"

namespace {

constexpr int kRows = 3;
constexpr float kWanderSeconds = 2;
constexpr float kStaySeconds = 10;
constexpr const char* kWanderKey = "UpdateRandomPos";

}  // namespace

Goblin* Goblin::create(Lane lane) {
  Goblin* goblin = build<Goblin>(lane);
  if (goblin) goblin->createBoard();
  return goblin;
}

void Goblin::createBoard() {
  const engine::Size size = screen();
  board_.assign(kRows, {});
  for (int row = 0; row < kRows; ++row) {
    for (int lane = 0; lane < kLaneCount; ++lane) {
      // Each row lies a quarter of the width further right and each lane adds 2 percent: row 1,
      // lane 2 is at 0.2 + 0.04 + 0.25 = 0.49 of the width.
      board_[row].push_back(engine::Vec2(
          0.2f * size.width + 0.02f * size.width * lane + 0.25f * size.width * row, laneHeight(lane)));
    }
  }
  start_ = board_[kRows - 1][random(kLaneCount)];
}

void Goblin::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void Goblin::createAI() {
  if (getState() == STATE_NEW) {
    // start_.y is still a lane height here. move overwrites start_ with board indexes through
    // randomTargetPos, so the position must be set first.
    setPosition(0.95f * screen().width, start_.y);
    move();
    schedule([this](float dt) { UpdateRandomPos(dt); }, kWanderSeconds, kWanderKey);
    scheduleOnce([this](float dt) { UpdateTimeInvi(dt); }, 0, "UpdateTimeInvi");
  }
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void Goblin::move() {
  setState(STATE_MOVE);
  stopAllActionsAndMovement();
  playLoop("walk");
  randomTargetPos();
  runAction(engine::Sequence::create(engine::MoveTo::create(getSpeedMove(), target_),
                                     engine::CallFunc::create([this] {
                                       stopRun();
                                       idle();
                                     })));
}

void Goblin::randomTargetPos() {
  // Targets come from rows 0 and 1; the last row just supplies the entry height.
  const int row = static_cast<int>(random(2));
  const int lane = static_cast<int>(random(kLaneCount));
  target_ = board_[row][lane];
  setZOrderForLane(lane);
  setLaneOfMonster(static_cast<Lane>(lane));
  start_ = engine::Vec2(static_cast<float>(row), static_cast<float>(lane));
}

float Goblin::getSpeedMove() const {
  // The result is the duration of the move, so a larger monster speed means a slower goblin: with
  // speed 2, a tenth of the width takes 0.1 * 2 / 0.05 = 4 seconds.
  return getPosition().distance(target_) * getSpeedMonster() / (0.05f * screen().width);
}

void Goblin::stopRun() { setScaleX(1); }

void Goblin::idle() {
  setState(STATE_IDLE);
  stopAllActionsAndMovement();
  playLoop("idle");
}

void Goblin::UpdateRandomPos(float) {
  if (getState() != STATE_DIE) move();
}

void Goblin::UpdateTimeInvi(float) {
  runOnTimerNode(kStaySeconds, [this] { moveOutScreen(); });
}

void Goblin::moveOutScreen() {
  // A goblin already dying finishes its death instead.
  if (getState() == STATE_DIE) return;
  stopAllActions();
  playLoop("run home");
  // Left scheduled, the next wander tick would call move and stop the run home.
  unschedule(kWanderKey);
  runAction(engine::Sequence::create(
      engine::MoveBy::create(getSpeedMonster() * 10, engine::Vec2(screen().width, 0)),
      engine::CallFunc::create([this] { remove(); })));
}

void Goblin::remove() {
  // The roster may hold the last reference.
  engine::RefPtr<Monster> self(this);
  removeFromParentAndCleanup(true);
  if (BattleContext* context = battle()) context->getMonsters().eraseObject(this);
}

void Goblin::getHit() {
  setState(STATE_HIT);
  stopMovement();
  playOnce("get_hit", [this] { afterGetHit(this, engine::MovementEventType::Complete, "get_hit"); });
  initListItem();
  if (getListItem().empty() || getMaxBlood() <= 0) return;
  const float left = static_cast<float>(getBlood()) / static_cast<float>(getMaxBlood());
  // With 8 items in the list, a filling number of 10 and half the blood left, the count is (8 - 10
  // * 0.5) * 0.5 = 1.5, and the loop in spill makes that 2 items. A negative count drops nothing.
  spill((static_cast<float>(getListItem().size()) - static_cast<float>(getNumberItemAtFilling()) * left) *
        0.5f);
}

void Goblin::spill(float count) {
  for (int dropped = 0; dropped < count; ++dropped) {
    if (!spillOneItem()) return;
  }
}

void Goblin::afterGetHit(engine::Armature*, engine::MovementEventType, const std::string&) {
  setState(getPrevState());
  switch (getPrevState()) {
    case STATE_WALK:
    case STATE_MOVE:
      // Still on its way: the move goes on under the hit.
      playLoop("walk");
      break;
    case STATE_IDLE:
      setState(STATE_IDLE);
      playLoop("idle");
      break;
    default:
      break;
  }
}

// A goblin can die without a getHit before it, so initListItem is called here too.
void Goblin::die() {
  initListItem();
  spill(static_cast<float>(getListItem().size()));
  Monster::die();
}
