/*
 * Keeps the cutting segment as two end points; initVertex reads the current position and bounding
 * box, so both must be set before it runs.
 */
#include "weapons/Wound.h"

#include <cmath>

#include "weapons/WeaponFactory.h"

Wound* Wound::create(int level) {
  return weapons::made(new Wound(), [level](Wound* wound) { return wound->initWeponInGame(level, KNIFE); });
}

void Wound::initVertex() {
  const engine::Vec2 at = getPosition();
  const float half = getBoundingBox().size.width / 2;
  setPoint1(engine::Vec2(at.x - half, at.y));
  setPoint2(engine::Vec2(at.x + half, at.y));
}

// For (0, 0), (10, 0) and a quarter turn, the midpoint is (5, 0) and h is 5, giving (5, 5) and (5,
// -5).
void Wound::setPointByAngle() {
  const float a = getAngle();
  const engine::Vec2 d(std::cos(a), std::sin(a));
  const engine::Vec2 p1 = getPoint1();
  const engine::Vec2 p2 = getPoint2();
  const engine::Vec2 m((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
  const float h = std::hypot(p2.x - p1.x, p2.y - p1.y) / 2;
  setPoint1(engine::Vec2(m.x + h * d.x, m.y + h * d.y));
  setPoint2(engine::Vec2(m.x - h * d.x, m.y - h * d.y));
}
