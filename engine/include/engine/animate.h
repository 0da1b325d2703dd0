#pragma once
// Plays a frame animation on a Sprite target (other targets are left alone).
// It lasts the animation's duration times its loops; each frame shows for its
// share of delay units. With restoreOriginalFrame the sprite gets back the
// frame it had when the action started once the action stops.

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/ref_ptr.h"

namespace engine {

class Animate : public ActionInterval {
 public:
  // Null for a null animation.
  static Animate* create(Animation* animation);
  ~Animate() override;

  Animation* getAnimation() const { return animation_; }

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animate* clone() const override;
  // The frames in reverse order.
  Animate* reverse() const override;

 private:
  explicit Animate(Animation* animation);
  void showFrame(size_t index);

  RefPtr<Animation> animation_;
  RefPtr<SpriteFrame> originalFrame_;  // while running
  std::vector<float> splitTimes_;      // end of each frame, fraction of one loop
  int lastShown_ = -1;
  unsigned lastLoop_ = 0;
};

}  // namespace engine
