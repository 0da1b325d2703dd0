#pragma once
// Small helpers shared by the action sources.

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine::detail {

// Hands the creator's reference to the autorelease pool and keeps the type.
template <class T>
T* autoreleased(T* object) {
  object->autorelease();
  return object;
}

// A clone or reverse of the same family as the original, or null (for
// example when the action has no reverse). What is made is autoreleased.
template <class T>
T* cloneAs(const Action* action) {
  return action ? dynamic_cast<T*>(action->clone()) : nullptr;
}
template <class T>
T* reverseAs(const Action* action) {
  return action ? dynamic_cast<T*>(action->reverse()) : nullptr;
}

// Linear blend that returns `to` itself at t == 1, so a finished "To"
// action lands on its value without rounding error.
inline float blend(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }
inline Vec2 blend(Vec2 from, Vec2 to, float t) { return {blend(from.x, to.x, t), blend(from.y, to.y, t)}; }

}  // namespace engine::detail
