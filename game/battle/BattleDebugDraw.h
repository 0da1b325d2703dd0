#pragma once
// A development view drawn over the battle: every monster's hit rectangle,
// the four lanes, the gate's line with the points where the lanes strike it,
// and the knife's live segments, all read afresh from the battle each frame.
// The desktop turns it on; when it is off the battle holds no node for it.

#include "data/Catalogue.h"
#include "engine/geometry.h"
#include "engine/node.h"

class BattleContext;

class BattleDebugDraw : public engine::Node {
 public:
  // One switch for the whole process, set before a battle is built.
  static void setEnabled(bool enabled);
  static bool isEnabled();
  // When the switch is on, puts the overlay on `battle`'s layer at `zOrder`.
  static void addTo(BattleContext& battle, int zOrder);

  static constexpr engine::Color4B kHitColour{255, 40, 40, 230};
  static constexpr engine::Color4B kGateColour{255, 230, 0, 230};
  static constexpr engine::Color4B kKnifeColour{0, 255, 255, 255};
  // Lane 0 (nearest) to 3, translucent so the monsters stay readable.
  static constexpr engine::Color4B kLaneColours[kLaneCount] = {
      {60, 120, 255, 90}, {60, 220, 90, 90}, {230, 120, 255, 90}, {255, 150, 40, 90}};

  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

 private:
  explicit BattleDebugDraw(BattleContext& battle) : battle_(battle) {}

  BattleContext& battle_;
};
