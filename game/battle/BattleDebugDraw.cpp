/*
 * Draws lane bands, the gate's line, monster outlines and visible slashes as flat shapes over the
 * battle. addTo creates the overlay if the switch is on and the battle has a layer; from then on
 * draw asks the battle for everything again and keeps no copy. The overlay holds the battle by
 * reference, so it must leave the layer before the battle goes.
 */
#include "battle/BattleDebugDraw.h"

#include <cmath>

#include "battle/BattleContext.h"
#include "battle/GateLane.h"
#include "enemies/Monster.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "weapons/Wound.h"

namespace {

// addTo reads this at the battle's build: a later change neither adds nor removes an overlay.
bool enabled = false;

constexpr float kThin = 2;

// A segment of the given width as two triangles of one colour.
void drawLine(engine::Renderer& renderer, const engine::AffineTransform& toWorld, engine::Vec2 from,
              engine::Vec2 to, float width, engine::Color4B colour) {
  const engine::Vec2 along = to - from;
  const float length = along.length();
  // Written as a negation so that a NaN length is refused along with zero; the length is a divisor
  // below.
  if (!(length > 0)) return;
  // The direction turned by 90 degrees and cut to half the width: from (0, 0) to (10, 0) at width
  // 2, along is (10, 0), side is (0, 1), and the corners lie at y -1 and y 1.
  const engine::Vec2 side = engine::Vec2(-along.y, along.x) * (width / 2 / length);
  const engine::TexturedVertex corners[6] = {{from - side, {}, colour}, {from + side, {}, colour},
                                             {to + side, {}, colour},   {from - side, {}, colour},
                                             {to + side, {}, colour},   {to - side, {}, colour}};
  renderer.drawTriangles(nullptr, corners, 6, toWorld, engine::BlendMode::Normal);
}

void drawOutline(engine::Renderer& renderer, const engine::AffineTransform& toWorld, const engine::Rect& r,
                 engine::Color4B colour) {
  const float w = r.size.width, h = r.size.height, x = r.origin.x, y = r.origin.y;
  renderer.drawSolidRect({x, y, w, kThin}, toWorld, colour);
  renderer.drawSolidRect({x, y + h - kThin, w, kThin}, toWorld, colour);
  renderer.drawSolidRect({x, y, kThin, h}, toWorld, colour);
  renderer.drawSolidRect({x + w - kThin, y, kThin, h}, toWorld, colour);
}

void drawGate(engine::Renderer& renderer, const engine::AffineTransform& toWorld, const GateLane& gate,
              float height) {
  // Monsters are stopped by the whole line, not only the picture's part of
  // it: draw it from the bottom of the screen to the top.
  const float a = gate.getLineA(), b = gate.getLineB(), c = gate.getLineC();
  // Solves a·x + b·y = c for x at both screen edges, which divides by a. A nearly level line has a
  // close to 0 and is drawn between its two stored end points instead.
  if (std::fabs(a) > 1e-4f) {
    drawLine(renderer, toWorld, {c / a, 0}, {(c - b * height) / a, height}, kThin,
             BattleDebugDraw::kGateColour);
  } else if (gate.getListPoint().size() >= 2) {
    drawLine(renderer, toWorld, gate.getListPoint()[0], gate.getListPoint()[1], kThin,
             BattleDebugDraw::kGateColour);
  }
  for (int lane = 0; lane < kLaneCount; ++lane) {
    const engine::Vec2 p = gate.getLanePoint(lane);
    renderer.drawSolidRect({p.x - 4, p.y - 4, 8, 8}, toWorld, BattleDebugDraw::kGateColour);
  }
}

}  // namespace

void BattleDebugDraw::setEnabled(bool on) { enabled = on; }

bool BattleDebugDraw::isEnabled() { return enabled; }

void BattleDebugDraw::addTo(BattleContext& battle, int zOrder) {
  engine::Node* layer = battle.getBattleLayer();
  if (!enabled || !layer) return;
  auto* overlay = new BattleDebugDraw(battle);
  if (!overlay->init()) {
    delete overlay;
    return;
  }
  overlay->autorelease();
  layer->addChild(overlay, zOrder);
}

void BattleDebugDraw::draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld) {
  const engine::Size screen = engine::Director::instance().getWinSize();
  for (int lane = 0; lane < kLaneCount; ++lane)
    renderer.drawSolidRect({0, Monster::laneHeight(lane) - 3, screen.width, 6}, toWorld,
                           BattleDebugDraw::kLaneColours[lane]);
  if (const GateLane* gate = battle_.getGate()) drawGate(renderer, toWorld, *gate, screen.height);
  for (const Monster* monster : battle_.getMonsters())
    drawOutline(renderer, toWorld, monster->getMrect(), BattleDebugDraw::kHitColour);
  // The knife's segments are the slashes on the layer, until they fade.
  for (const engine::Node* child : battle_.getBattleLayer()->getChildren()) {
    // The layer mixes several kinds of node, so the type is tested; the battle's own Wound starts
    // hidden and is skipped until it shows.
    const auto* slash = dynamic_cast<const Wound*>(child);
    if (slash && slash->isVisible())
      drawLine(renderer, toWorld, slash->getPoint1(), slash->getPoint2(), 3, BattleDebugDraw::kKnifeColour);
  }
}
