/*
 * Process-wide store of animations by name. Entries are held through RefPtr, and both removal
 * paths move the references into a local first, so the map is already updated when an animation is
 * released.
 */
#include "engine/animation_cache.h"

#include "engine/log.h"

namespace engine {

AnimationCache& AnimationCache::instance() {
  static AnimationCache cache;
  return cache;
}

AnimationCache::~AnimationCache() { removeAllAnimations(); }

// An existing name gets the new animation in place of the old one. The name is copied into a
// std::string because the view may not outlive the call.
void AnimationCache::addAnimation(Animation* animation, std::string_view name) {
  if (!animation) return;
  auto it = animations_.find(name);
  if (it != animations_.end())
    it->second = animation;
  else
    animations_.emplace(std::string(name), animation);
}

// A miss is reported and returns null, so callers must check.
Animation* AnimationCache::getAnimation(std::string_view name) const {
  auto it = animations_.find(name);
  if (it != animations_.end()) return it->second;
  reportMissingAsset("animation", name);
  return nullptr;
}

void AnimationCache::removeAnimation(std::string_view name) {
  auto it = animations_.find(name);
  if (it == animations_.end()) return;
  const RefPtr<Animation> animation = std::move(it->second);  // released once out of the cache
  animations_.erase(it);
}

void AnimationCache::removeAllAnimations() {
  const auto all = std::move(animations_);  // released once out of the cache
  // A moved-from map is left in an unspecified state, so it is emptied explicitly.
  animations_.clear();
}

}  // namespace engine
