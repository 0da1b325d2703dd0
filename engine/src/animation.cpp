/*
 * Holds a list of sprite frames with their delays, along with the loop and restore settings.
 * Frames enter through addSpriteFrame, which keeps totalUnits_ equal to the sum of the stored
 * delays.
 */
#include "engine/animation.h"

#include "engine/sprite_frame_cache.h"

namespace engine {

Animation* Animation::create() {
  auto* animation = new Animation();
  animation->autorelease();
  return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
  Animation* animation = create();
  // Null entries are skipped by addSpriteFrame, so the result can have fewer frames than the
  // input.
  for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
  animation->setDelayPerUnit(delayPerUnit);
  animation->setLoops(loops);
  return animation;
}

Animation::~Animation() = default;

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
  if (!frame) return;
  // Written as a negated test so that NaN, like a negative delay, becomes 0 and can't spoil the
  // running total.
  if (!(delayUnits >= 0)) delayUnits = 0;
  frames_.push_back({frame, delayUnits});
  totalUnits_ += delayUnits;
}

void Animation::addSpriteFrameWithName(std::string_view name) {
  addSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

// Adding the frames one by one rebuilds totalUnits_ in the copy. The SpriteFrame objects
// themselves are shared.
Animation* Animation::clone() const {
  Animation* copy = create();
  for (const Frame& f : frames_) copy->addSpriteFrame(f.spriteFrame, f.delayUnits);
  copy->delayPerUnit_ = delayPerUnit_;
  copy->loops_ = loops_;
  copy->restoreOriginalFrame_ = restoreOriginalFrame_;
  return copy;
}

}  // namespace engine
