#include "engine/animation_cache.h"

#include "engine/log.h"

namespace engine {

AnimationCache& AnimationCache::instance() {
  static AnimationCache cache;
  return cache;
}

AnimationCache::~AnimationCache() { removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, std::string_view name) {
  if (!animation) return;
  animation->retain();
  auto it = animations_.find(name);
  if (it != animations_.end()) {
    it->second->release();
    it->second = animation;
  } else {
    animations_.emplace(std::string(name), animation);
  }
}

Animation* AnimationCache::getAnimation(std::string_view name) const {
  auto it = animations_.find(name);
  if (it != animations_.end()) return it->second;
  reportMissingAsset("animation", name);
  return nullptr;
}

void AnimationCache::removeAnimation(std::string_view name) {
  auto it = animations_.find(name);
  if (it == animations_.end()) return;
  Animation* animation = it->second;
  animations_.erase(it);
  animation->release();
}

void AnimationCache::removeAllAnimations() {
  auto all = std::move(animations_);
  animations_.clear();
  for (auto& [name, animation] : all) animation->release();
}

}  // namespace engine
