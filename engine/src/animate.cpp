/*
 * Plays an Animation on a sprite by mapping elapsed time to a frame index. The constructor turns
 * frame delays into fractions of one pass, update finds the loop and the frame for t, and
 * showFrame sets the sprite's frame when the index changes or a new loop begins. The original
 * frame is saved at start and put back in stop if the animation asks for it.
 */
#include "engine/animate.h"

#include <cmath>

#include "engine/sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
  if (!animation) return nullptr;
  auto* action = new Animate(animation);
  action->autorelease();
  return action;
}

// splitTimes_ holds the fraction of a pass at which each frame ends: delays of 1, 1 and 2 units
// give 0.25, 0.5 and 1. If the delays add up to zero every entry is 1, which avoids dividing by
// zero.
Animate::Animate(Animation* animation) : animation_(animation) {
  initWithDuration(animation_->getDuration() * float(animation_->getLoops()));
  float units = 0;
  const float total = animation_->getTotalDelayUnits();
  for (const Animation::Frame& f : animation_->getFrames()) {
    units += f.delayUnits;
    splitTimes_.push_back(total > 0 ? units / total : 1.0f);
  }
}

Animate::~Animate() = default;

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalFrame_.reset();
  if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && animation_->getRestoreOriginalFrame())
    originalFrame_ = sprite->getSpriteFrame();
  // No frame has index -1, so the first update is certain to show one.
  lastShown_ = -1;
  lastLoop_ = 0;
}

// Restoring needs the target, so it comes before the base class stops.
void Animate::stop() {
  if (originalFrame_) {
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) sprite->setSpriteFrame(originalFrame_);
    originalFrame_.reset();
  }
  ActionInterval::stop();
}

void Animate::showFrame(size_t index) {
  if (auto* sprite = dynamic_cast<Sprite*>(getTarget()))
    sprite->setSpriteFrame(animation_->getFrames()[index].spriteFrame);
  // Recorded even when the target is no sprite, so update doesn't retry the same index.
  lastShown_ = int(index);
}

void Animate::update(float t) {
  const auto& frames = animation_->getFrames();
  if (frames.empty()) return;
  const unsigned loops = animation_->getLoops();
  // With 2 loops, t = 0.75 gives 1.5: loop 1, halfway through its pass.
  float loopTime = t * float(loops);
  unsigned loop = unsigned(std::floor(loopTime));
  float within = loopTime - float(loop);
  if (loop >= loops) {  // t == 1: the last frame of the last loop
    loop = loops - 1;
    within = 1;
  }
  if (loop != lastLoop_) {
    lastLoop_ = loop;
    // Makes the new loop set its frame again, even if the index is the same as before.
    lastShown_ = -1;
  }
  // Frame steps add up with rounding error; a frame boundary reached within
  // this much counts as reached, so 6 steps of 1/60 s end a 0.1 s frame.
  constexpr float kBoundaryTolerance = 1e-4f;
  // Advances past each frame whose end has been reached but stops at the last one. A frame with
  // zero delay ends where the one before it does, so it is passed over unless it is last.
  size_t index = 0;
  while (index + 1 < frames.size() && within + kBoundaryTolerance >= splitTimes_[index]) ++index;
  if (int(index) != lastShown_) showFrame(index);
}

// The Animation is cloned too, so later changes to its frames or loops don't affect the copy.
Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const {
  Animation* reversed = Animation::create();
  const auto& frames = animation_->getFrames();
  for (auto it = frames.rbegin(); it != frames.rend(); ++it)
    reversed->addSpriteFrame(it->spriteFrame, it->delayUnits);
  reversed->setDelayPerUnit(animation_->getDelayPerUnit());
  reversed->setLoops(animation_->getLoops());
  reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
  return create(reversed);
}

}  // namespace engine
