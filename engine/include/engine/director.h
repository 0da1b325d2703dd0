#pragma once
// Runs the scenes. One frame (mainLoop) does, in order: the main-thread queue;
// actions and scheduled call-backs (unless paused); the switch to the next
// scene if one was asked for; drawing into the renderer if one is set; the
// autorelease drain. With the animation stopped a frame only runs the
// main-thread queue.
//
// Scene changes asked for (run, replace, push, pop) happen at the next frame,
// so a handler may replace the scene it belongs to.

#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref_ptr.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;
class View;

class Director {
 public:
  static Director& instance();
  // The director if it was ever made, else null; destructors use it so they
  // never create one.
  static Director* existing();

  void runWithScene(Scene* scene);
  // The replaced scene exits and is cleaned up.
  void replaceScene(Scene* scene);
  // The covered scene exits but keeps its actions for when it comes back.
  void pushScene(Scene* scene);
  // Goes back to the scene under the top one; popping the last one ends.
  void popScene();
  Scene* getRunningScene() const { return runningScene_; }
  std::size_t sceneCount() const { return stack_.size(); }

  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool show) { displayStats_ = show; }
  bool isDisplayStats() const { return displayStats_; }
  void startAnimation() { animating_ = true; }
  void stopAnimation() { animating_ = false; }
  bool isAnimating() const { return animating_; }
  // Paused: actions and call-backs hold; drawing and input go on.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }

  // The design size (the view's; zero without a view).
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

  // Retained.
  void setView(View* view);
  View* getView() const { return view_; }
  // Not owned; null draws nothing.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }
  void setClearColor(Color4B color) { clearColor_ = color; }

  void mainLoop(float dt);
  unsigned long long getTotalFrames() const { return totalFrames_; }
  // Draws the running scene as it stands, stepping nothing: for a window
  // that must be shown again while the loop draws no frames.
  void drawScene();

  // Asks the runner to quit.
  void end() { ended_ = true; }
  bool isEnded() const { return ended_; }

  // Tears everything down to a fresh director: scenes exit and are cleaned
  // up, actions, call-backs, listeners and the main-thread queue are dropped,
  // the pool is drained and every setting goes back to its default.
  void reset();

 private:
  Director();
  void setNextScene();
  void landTransition(TransitionScene* transition);

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
  std::vector<RefPtr<Scene>> stack_;
  RefPtr<Scene> runningScene_;
  RefPtr<Scene> nextScene_;
  bool sendCleanupToScene_ = false;
  RefPtr<View> view_;
  Renderer* renderer_ = nullptr;
  Color4B clearColor_{0, 0, 0, 255};
  double animationInterval_ = 1.0 / 60;
  bool displayStats_ = false;
  bool animating_ = true;
  bool paused_ = false;
  bool ended_ = false;
  unsigned long long totalFrames_ = 0;
};

}  // namespace engine
