#pragma once
// The clock of one armature's current movement: where in the movement it is,
// which frame events it passed and which movement events it owes. It only
// records events; the armature node delivers them after advancing, at a point
// where a handler may safely remove the node or play another movement.

#include <string>
#include <vector>

#include "engine/armature_data.h"

namespace engine {

enum class MovementEventType { Start, Complete, LoopComplete };

struct PlaybackEvent {
  bool isFrameEvent = false;
  MovementEventType movementType = MovementEventType::Start;  // movement events
  int bone = -1;                                              // frame events
  std::string name;                                           // event or movement name
  int frame = 0;                                              // key frame of a frame event
};

class MovementPlayback {
 public:
  // Starts `movement` from its first frame; `loop` -1 = as the data says,
  // 0 = once, 1 = looping. Records a Start event. A null movement stops.
  void play(const MovementData* movement, int loop = -1);
  // Stops where it is; nothing more is sent for the stopped movement.
  void stop();

  // Moves on by `frames` (may be fractional) and appends what happened to
  // `events`, in the order it happened.
  void advance(float frames, std::vector<PlaybackEvent>& events);

  const MovementData* movement() const { return movement_; }
  float currentFrame() const { return frame_; }
  bool isPlaying() const { return movement_ && !complete_ && !stopped_; }
  bool isComplete() const { return complete_; }
  bool isLooping() const { return loop_; }

  // Start events recorded by play() that the node has not delivered yet.
  void takePending(std::vector<PlaybackEvent>& events);

 private:
  void collectFrameEvents(float from, float to, bool includeFrom, std::vector<PlaybackEvent>& events) const;

  const MovementData* movement_ = nullptr;
  float frame_ = 0;
  bool loop_ = false;
  bool complete_ = false;
  bool stopped_ = false;
  bool atStart_ = true;  // events on frame 0 are still owed
  std::vector<PlaybackEvent> pending_;
};

}  // namespace engine
