#pragma once
// Timed actions that change a node's position: straight moves, jumps and
// cubic Bezier paths. The "By" forms are relative and reversible; they also
// stack, so two of them may run on one node at once (a jump inside a Spawn
// with a move). The "To" forms land exactly on their end point and have no
// reverse (reverse() returns null).

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, Vec2 delta);

  MoveBy* clone() const override;
  MoveBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveBy(Vec2 delta) : delta_(delta) {}
  // Moves the target to start + offset, keeping any displacement that other
  // actions made since the last update.
  void placeStacked(Vec2 offset);

  Vec2 delta_;
  Vec2 start_;
  Vec2 previous_;
};

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, Vec2 position);

  MoveTo* clone() const override;
  MoveTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  MoveTo(Vec2 end) : end_(end) {}
  Vec2 end_;
  Vec2 start_;
};

class JumpBy : public MoveBy {
 public:
  // `jumps` arcs of `height` points while travelling `delta`.
  static JumpBy* create(float duration, Vec2 delta, float height, int jumps);

  JumpBy* clone() const override;
  JumpBy* reverse() const override;
  void update(float t) override;

 protected:
  JumpBy(Vec2 delta, float height, int jumps) : MoveBy(delta), height_(height), jumps_(jumps) {}
  // Offset from the start at progress t for a given travel.
  Vec2 offsetAt(float t, Vec2 travel) const;

  float height_;
  int jumps_;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, Vec2 position, float height, int jumps);

  JumpTo* clone() const override;
  JumpTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  JumpTo(Vec2 end, float height, int jumps) : JumpBy({}, height, jumps), end_(end) {}
  Vec2 end_;
};

struct BezierConfig {
  Vec2 endPosition;
  Vec2 controlPoint1;
  Vec2 controlPoint2;
};

// Cubic Bezier point at t for the curve from `from` through the config.
Vec2 bezierPoint(Vec2 from, const BezierConfig& c, float t);

class BezierBy : public MoveBy {
 public:
  // Every point of the config is relative to the node's start position.
  static BezierBy* create(float duration, const BezierConfig& config);

  BezierBy* clone() const override;
  BezierBy* reverse() const override;
  void update(float t) override;

 protected:
  BezierBy(const BezierConfig& config) : MoveBy(config.endPosition), config_(config) {}
  BezierConfig config_;
};

class BezierTo : public ActionInterval {
 public:
  // Every point of the config is absolute.
  static BezierTo* create(float duration, const BezierConfig& config);

  BezierTo* clone() const override;
  BezierTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  BezierTo(const BezierConfig& config) : config_(config) {}
  BezierConfig config_;
  Vec2 start_;
};

}  // namespace engine
