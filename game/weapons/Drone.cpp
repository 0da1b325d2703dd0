/*
 * Places a drone at the start of its lane from a table of heights and drawing orders. In a window
 * 320 high, lane 1 gives y = 105.6 and z = 3.
 */
#include "weapons/Drone.h"

#include "engine/director.h"
#include "weapons/WeaponFactory.h"

namespace {
struct LanePlace {
  float y;  // fraction of the window height
  int z;
};
// Front lanes draw over the lanes behind them.
constexpr LanePlace kLanePlaces[kLaneCount] = {{0.19f, 4}, {0.33f, 3}, {0.45f, 2}, {0.54f, 1}};
}  // namespace

Drone* Drone::create(int level) {
  return weapons::made(new Drone(), [level](Drone* drone) {
    if (!drone->initWeponInGame(level, DRONE)) return false;
    // Anchored four picture heights below its lower edge, so it is drawn that far above its
    // position.
    drone->setAnchorPoint(engine::Vec2(0.5f, -4));
    return true;
  });
}

void Drone::setPos(int lane) {
  setLaneDrone(lane);
  if (lane < 0 || lane >= kLaneCount) return;
  const float height = engine::Director::instance().getWinSize().height;
  setPosition(0, kLanePlaces[lane].y * height);
  setLocalZOrder(kLanePlaces[lane].z);
}
