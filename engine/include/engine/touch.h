/*
 * Keeps where a finger went down, its last place and its current one, so getDelta covers the
 * latest move alone.
 */
#pragma once
// One finger on the screen, in design points (y up).

#include "engine/geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch {
 public:
  Touch() = default;
  Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}

  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

  // Moving from x 10 to 14 and then 15 leaves a delta of 1, not 5.
  void moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_ = 0;
  Vec2 start_, previous_, location_;
};

}  // namespace engine
