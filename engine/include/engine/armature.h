#pragma once
// A skeletal armature on screen: one instance of shared ArmatureData, posed
// each frame by its ArmatureAnimation and drawn as its bones' displays in z
// order (ties in declaration order).
//
// The node's origin is the armature's origin: its content size and bounding
// box are the union of the bones' display rectangles in the rest pose, and
// its anchor point is set so that the position is where the origin goes.
//
// Events are delivered from the armature's update after the pose is
// advanced. A handler may play another movement, stop, or remove the
// armature; a movement replaced or stopped inside a handler sends nothing
// more. durationTo (the blend time of other engines) is accepted and ignored:
// a new movement starts from its first frame at once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/armature_data.h"
#include "engine/movement_playback.h"
#include "engine/node.h"
#include "engine/ref_ptr.h"
#include "engine/renderer.h"

namespace engine {

class Armature;
class SpriteFrame;

class Bone {
 public:
  const std::string& getName() const;
  int getIndex() const { return index_; }
  Armature* getArmature() const { return armature_; }
  const BonePose& getPose() const;
  // From bone space to the armature's origin space.
  const AffineTransform& getTransformToArmature() const;
  // The display shown now; -1 when hidden.
  int getDisplayIndex() const;

 private:
  friend class Armature;
  Bone(Armature* armature, int index) : armature_(armature), index_(index) {}
  Armature* armature_;
  int index_;
};

using MovementEventHandler =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;
// originFrameIndex is the key frame that carries the event; currentFrameIndex
// is the frame playback had reached when it was sent.
using FrameEventHandler =
    std::function<void(Bone* bone, const std::string& event, int originFrameIndex, int currentFrameIndex)>;

class ArmatureAnimation {
 public:
  // `loop` -1 = as the data says, 0 = once, above 0 = looping. An unknown
  // name plays nothing, sends no event, keeps whatever was playing and is
  // reported once as a missing movement ("Armature/name").
  void play(std::string_view movement, int durationTo = -1, int loop = -1);
  // Index into the armature's movements; out of range plays nothing.
  void playWithIndex(int index, int durationTo = -1, int loop = -1);
  // Holds the current pose; nothing more is sent for the stopped movement.
  void stop();
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  // 1 = the data's 60 frames per second. Negative counts as 0.
  void setSpeedScale(float scale) { speedScale_ = scale > 0 ? scale : 0; }
  float getSpeedScale() const { return speedScale_; }

  // Empty before anything was played.
  const std::string& getCurrentMovementID() const;
  int getCurrentFrameIndex() const { return int(playback_.currentFrame()); }
  bool isPlaying() const { return playback_.isPlaying(); }
  bool isComplete() const { return playback_.isComplete(); }
  int getMovementCount() const;
  bool hasMovement(std::string_view movement) const;

  void setMovementEventCallFunc(MovementEventHandler handler) { movementHandler_ = std::move(handler); }
  void setFrameEventCallFunc(FrameEventHandler handler) { frameHandler_ = std::move(handler); }

 private:
  friend class Armature;
  explicit ArmatureAnimation(Armature* armature) : armature_(armature) {}
  // Advances by `seconds` of game time and delivers what happened.
  void update(float seconds);
  void deliver();

  Armature* armature_;
  MovementPlayback playback_;
  std::vector<PlaybackEvent> events_;  // reused every frame
  MovementEventHandler movementHandler_;
  FrameEventHandler frameHandler_;
  float speedScale_ = 1;
  bool paused_ = false;
  unsigned long generation_ = 0;  // bumped by every play and stop
};

class Armature : public Node {
 public:
  // Autoreleased; null for a name no registered file defines (reported
  // once as a missing armature).
  static Armature* create(std::string_view name);
  ~Armature() override;

  // For subclasses (made with the protected constructor): takes the data of
  // `name`. False, reported once as a missing armature, when no registered
  // file defines it, or when the node already has its data; an empty
  // armature draws nothing and plays nothing.
  using Node::init;
  virtual bool init(std::string_view name);

  ArmatureAnimation* getAnimation() { return animation_.get(); }
  const ArmatureData& getArmatureData() const { return *data_; }
  // Null for an unknown bone name.
  Bone* getBone(std::string_view name);
  Bone* getBone(int index);
  size_t getBoneCount() const { return bones_.size(); }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  // An empty armature (no bones, no movements) until init(name).
  Armature();

 private:
  friend class Bone;
  friend class ArmatureAnimation;
  // Recomputes poses and bone transforms at the playback's frame.
  void pose();

  std::shared_ptr<const ArmatureData> data_;
  std::unique_ptr<ArmatureAnimation> animation_;
  std::vector<Bone> bones_;
  std::vector<BonePose> poses_;
  std::vector<AffineTransform> boneToArmature_;
  std::vector<int> drawOrder_;
  // Per bone, per display: the frame (null when missing).
  std::vector<std::vector<RefPtr<SpriteFrame>>> displays_;
  Vec2 originInNode_;  // where the armature's origin sits in node space
};

}  // namespace engine
