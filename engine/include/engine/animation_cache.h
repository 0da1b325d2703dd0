#pragma once
// Frame animations by name, shared across screens.

#include <map>
#include <string>
#include <string_view>

#include "engine/animation.h"
#include "engine/ref_ptr.h"

namespace engine {

class AnimationCache {
 public:
  static AnimationCache& instance();
  ~AnimationCache();

  // Retains `animation`; a name already in use is replaced.
  void addAnimation(Animation* animation, std::string_view name);
  // Null for an unknown name (reported once as a missing animation).
  Animation* getAnimation(std::string_view name) const;
  bool hasAnimation(std::string_view name) const { return animations_.count(name) != 0; }
  void removeAnimation(std::string_view name);
  void removeAllAnimations();

 private:
  AnimationCache() = default;
  std::map<std::string, RefPtr<Animation>, std::less<>> animations_;
};

}  // namespace engine
