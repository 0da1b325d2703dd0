#pragma once
// Anything whose look is driven by a percentage (bar and radial progress
// timers). Progress actions work on any target that implements it and leave
// every other target alone.

namespace engine {

class HasPercentage {
 public:
  virtual ~HasPercentage() = default;
  virtual float getPercentage() const = 0;
  virtual void setPercentage(float percentage) = 0;
};

}  // namespace engine
