#pragma once
// A scene that shows the change from the running scene to a new one over a
// given time, then hands over to the new scene. While it runs, touches are
// off. Order of events: the old scene hears onExitTransitionDidStart and the
// new one onEnter as it starts; at the end the old one exits (and is cleaned
// up when it was replaced) and the new one hears onEnterTransitionDidFinish.

#include <cstdint>

#include "engine/ref_ptr.h"
#include "engine/scene.h"

namespace engine {

class LayerColor;

class TransitionScene : public Scene {
 public:
  static TransitionScene* create(float duration, Scene* scene);
  bool initWithDuration(float duration, Scene* scene);
  ~TransitionScene() override;

  Scene* getInScene() const { return inScene_; }
  Scene* getOutScene() const { return outScene_; }
  float getDuration() const { return duration_; }
  // 0 at the start, 1 at the end.
  float getProgress() const;

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

  // Set by the director as the transition starts.
  void setOutScene(Scene* scene, bool cleanupWhenDone);
  // Ends the transition now: the director switches to the new scene.
  void finish();

 protected:
  TransitionScene() = default;
  // Progress hook for subclasses, t in [0, 1].
  virtual void onProgress(float t);
  // Draws the two scenes; by default the new one over the old one.
  virtual void visitScenes(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);

 private:
  RefPtr<Scene> inScene_;
  RefPtr<Scene> outScene_;
  float duration_ = 0;
  double elapsed_ = 0;
  bool cleanupOutScene_ = true;
  bool finished_ = false;
};

// Fades the old scene to `color`, then the new scene in from it.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* scene);
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
  bool initWithDuration(float duration, Scene* scene, const Color3B& color);

 protected:
  void onProgress(float t) override;
  void visitScenes(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

 private:
  LayerColor* curtain_ = nullptr;  // a child
  bool showingInScene_ = false;
};

// The old scene fades out over the new one.
class TransitionCrossFade : public TransitionScene {
 public:
  static TransitionCrossFade* create(float duration, Scene* scene);
  void onEnter() override;
  void onExit() override;

 protected:
  void onProgress(float t) override;
  void visitScenes(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

 private:
  uint8_t outOpacity_ = 255;
};

}  // namespace engine
