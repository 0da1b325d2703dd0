#pragma once
// A frame animation: sprite frames, each lasting a number of delay units,
// played `loops` times. Shared data; Animate plays it on a sprite.

#include <string_view>
#include <vector>

#include "engine/ref.h"
#include "engine/ref_ptr.h"
#include "engine/sprite_frame.h"

namespace engine {

class Animation : public Ref {
 public:
  struct Frame {
    RefPtr<SpriteFrame> spriteFrame;
    float delayUnits;
  };

  // Autoreleased. Null frames are skipped, so an animation built from
  // missing frames is simply empty (the cache already reported them).
  static Animation* create();
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                           unsigned loops = 1);
  ~Animation() override;

  void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
  // The cached sprite frame `name` (a miss is reported once and skipped).
  void addSpriteFrameWithName(std::string_view name);

  const std::vector<Frame>& getFrames() const { return frames_; }
  float getTotalDelayUnits() const { return totalUnits_; }
  void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds < 0 ? 0 : seconds; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  // One loop's length in seconds.
  float getDuration() const { return totalUnits_ * delayPerUnit_; }
  // At least 1; repeat for ever by wrapping the Animate in RepeatForever.
  void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
  unsigned getLoops() const { return loops_; }
  // Whether Animate puts the sprite's earlier frame back when it stops.
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

  // A new animation with the same frames and timing (autoreleased).
  Animation* clone() const;

 private:
  Animation() = default;
  std::vector<Frame> frames_;
  float totalUnits_ = 0;
  float delayPerUnit_ = 0;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

}  // namespace engine
