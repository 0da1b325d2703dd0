#pragma once
// Intrusive reference counting. An object starts with one reference owned by
// its creator; factories hand that reference to the autorelease pool, which
// drops it after the frame unless someone retained the object.
//
// Debug and sanitizer builds check the count: releasing an object more often
// than it was retained, or retaining one already freed, aborts there and then
// instead of corrupting the heap later. A freed object's marker is poisoned
// by its destructor; the allocator overwrites it as well once the memory is
// reused, so either way the marker no longer reads as alive.

#include <cstdint>

#include "engine/checks.h"

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  ENGINE_NO_TYPE_CHECK void retain() {
    ENGINE_CHECK(alive(), "retain of a freed object");
    ++count_;
  }
  // Deletes the object when the last reference goes.
  ENGINE_NO_TYPE_CHECK void release() {
    ENGINE_CHECK(alive() && count_ > 0, "release below zero");
    if (--count_ == 0) delete this;
  }
  // Hands one reference to the current autorelease pool; returns this.
  ENGINE_NO_TYPE_CHECK Ref* autorelease();
  uint32_t referenceCount() const { return count_; }

 protected:
  Ref() = default;

 private:
  static constexpr uint32_t kAlive = 0x52454643;  // "REFC"
  ENGINE_NO_TYPE_CHECK bool alive() const { return marker_ == kAlive; }

  uint32_t count_ = 1;
  uint32_t marker_ = kAlive;
};

}  // namespace engine
