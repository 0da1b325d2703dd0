#pragma once
// Intrusive reference counting. An object starts with one reference owned by
// its creator; factories hand that reference to the autorelease pool, which
// drops it after the frame unless someone retained the object.

#include <cstdint>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++count_; }
  // Deletes the object when the last reference goes.
  void release() {
    if (--count_ == 0) delete this;
  }
  // Hands one reference to the current autorelease pool; returns this.
  Ref* autorelease();
  uint32_t referenceCount() const { return count_; }

 protected:
  Ref() = default;

 private:
  uint32_t count_ = 1;
};

}  // namespace engine
