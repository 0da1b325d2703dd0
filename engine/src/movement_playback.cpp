#include "engine/movement_playback.h"

namespace engine {

void MovementPlayback::play(const MovementData* movement, int loop) {
  movement_ = movement;
  frame_ = 0;
  complete_ = false;
  stopped_ = movement == nullptr;
  atStart_ = true;
  pending_.clear();  // a start still owed for a replaced movement is dropped with it
  if (!movement) return;
  loop_ = loop < 0 ? movement->loop : loop == 1;
  pending_.push_back({false, MovementEventType::Start, -1, movement->name, 0});
}

void MovementPlayback::stop() {
  stopped_ = true;
  pending_.clear();
}

void MovementPlayback::takePending(std::vector<PlaybackEvent>& events) {
  for (auto& e : pending_) events.push_back(std::move(e));
  pending_.clear();
}

void MovementPlayback::collectFrameEvents(float from, float to, bool includeFrom,
                                          std::vector<PlaybackEvent>& events) const {
  // Events of one frame go out in bone order, frames in time order.
  const auto& bones = movement_->boneFrames;
  for (int f = int(from); f <= int(to); ++f) {
    float ff = float(f);
    if (ff < from || ff > to || (ff == from && !includeFrom)) continue;
    for (size_t b = 0; b < bones.size(); ++b)
      for (const KeyFrame& k : bones[b])
        if (k.frame == f && !k.event.empty())
          events.push_back({true, MovementEventType::Start, int(b), k.event, f});
  }
}

void MovementPlayback::advance(float frames, std::vector<PlaybackEvent>& events) {
  takePending(events);
  if (!isPlaying() || frames < 0) return;
  const float duration = float(movement_->duration);

  float target = frame_ + frames;
  // A long step may wrap a looping movement several times; cap the work so a
  // huge step cannot spin.
  for (int wraps = 0; wraps < 64; ++wraps) {
    if (target < duration) {
      collectFrameEvents(frame_, target, atStart_, events);
      atStart_ = false;
      frame_ = target;
      return;
    }
    collectFrameEvents(frame_, duration, atStart_, events);
    if (!loop_) {
      frame_ = duration;
      complete_ = true;
      events.push_back({false, MovementEventType::Complete, -1, movement_->name, 0});
      return;
    }
    events.push_back({false, MovementEventType::LoopComplete, -1, movement_->name, 0});
    target -= duration;
    frame_ = 0;
    // Frame 0 of the next round is a moment of its own.
    atStart_ = true;
  }
  frame_ = 0;
}

}  // namespace engine
