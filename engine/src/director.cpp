#include "engine/director.h"

#include "engine/action_manager.h"
#include "engine/autorelease_pool.h"
#include "engine/checks.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/texture_cache.h"
#include "engine/transition.h"
#include "engine/view.h"

namespace engine {

namespace {
// Never destroyed: nodes released during process exit still reach it.
Director* s_director = nullptr;
}  // namespace

Director& Director::instance() {
  if (!s_director) s_director = new Director();
  return *s_director;
}

// Creates nothing, unlike instance(): the result is null until instance() has been called once.
Director* Director::existing() { return s_director; }

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

void Director::runWithScene(Scene* scene) {
  ENGINE_CHECK(scene, "runWithScene: no scene");
  if (!scene) return;
  if (!stack_.empty()) {
    logWarning("director", "runWithScene while a scene runs; replacing it");
    replaceScene(scene);
    return;
  }
  stack_.emplace_back(scene);
  nextScene_ = scene;
  startAnimation();
}

void Director::replaceScene(Scene* scene) {
  ENGINE_CHECK(scene, "replaceScene: no scene");
  if (!scene) return;
  if (stack_.empty()) return runWithScene(scene);
  // The scene on show loses its stack slot here but stays alive through runningScene_ until
  // setNextScene leaves it.
  stack_.back() = scene;
  sendCleanupToScene_ = true;
  nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
  ENGINE_CHECK(scene, "pushScene: no scene");
  if (!scene) return;
  stack_.emplace_back(scene);
  // The covered scene is still on the stack and can come back, so it is exited without cleanup.
  sendCleanupToScene_ = false;
  nextScene_ = scene;
}

void Director::popScene() {
  if (stack_.empty()) return;
  stack_.pop_back();
  if (stack_.empty()) {
    end();
    return;
  }
  sendCleanupToScene_ = true;
  nextScene_ = stack_.back();
}

void Director::setAnimationInterval(double seconds) {
  // Zero, negative and NaN intervals all fail this test and leave the old one in place.
  if (seconds > 0) animationInterval_ = seconds;
}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(); }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

void Director::setView(View* view) { view_ = view; }

void Director::landTransition(TransitionScene* transition) {
  // Something else was asked for before the transition ended: let it end
  // now, so that its new scene is the one being left.
  RefPtr<Scene> in = transition->getInScene();
  transition->onExitTransitionDidStart();
  transition->onExit();
  transition->cleanup();
  // runningScene_ still holds the transition during this loop, so overwriting its stack entries
  // cannot free it while it is being compared.
  for (RefPtr<Scene>& entry : stack_)
    if (entry == transition) entry = in;
  runningScene_ = std::move(in);  // lets the transition go
}

// Takes a plain scene out and the next one in. With A running and a transition T to B as next, T
// receives A as its out scene and is entered, while A is not exited here. When B itself comes
// next, it equals T's in scene, so T is not landed but exited like an ordinary scene.
void Director::setNextScene() {
  RefPtr<Scene> next = std::move(nextScene_);
  auto* nextTransition = dynamic_cast<TransitionScene*>(next.get());
  auto* runningTransition = dynamic_cast<TransitionScene*>(runningScene_.get());
  if (runningTransition && next != runningTransition->getInScene()) {
    landTransition(runningTransition);
  }
  // Checked after landing: a second transition to the scene the first one
  // was bringing in is a transition into the running scene too.
  if (nextTransition && runningScene_ && nextTransition->getInScene() == runningScene_) {
    // A transition from a scene to itself would exit and clean up the very
    // scene it then shows; keep the scene as it is instead.
    logWarning("director", "transition into the running scene ignored");
    for (RefPtr<Scene>& entry : stack_)
      if (entry == next) entry = runningScene_;
    return;
  }
  if (runningScene_ && runningScene_ != next) {
    if (nextTransition) {
      nextTransition->setOutScene(runningScene_, sendCleanupToScene_);
    } else {
      if (runningScene_->isRunning()) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
      }
      if (sendCleanupToScene_) runningScene_->cleanup();
    }
  }
  runningScene_ = std::move(next);
  // A finished transition has already entered its new scene.
  if (!runningScene_->isRunning()) {
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
  }
}

void Director::drawScene() {
  if (!renderer_) return;
  renderer_->beginFrame(clearColor_);
  // With no running scene the frame is still begun and ended, using just the clear colour.
  if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::identity(), false);
  renderer_->endFrame();
}

void Director::mainLoop(float dt) {
  scheduler_->runFunctionsOfMainThread();
  TextureCache::instance().loaderTurn();
  if (animating_) {
    if (!paused_) {
      actionManager_->update(dt * scheduler_->getTimeScale());
      scheduler_->update(dt);
    } else if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get())) {
      // A pause holds game time, not a change of screen: a fade frozen half
      // way would keep input switched off for good (say the game went to the
      // background while fading into a battle, which pauses it).
      transition->update(dt);
    }
    if (nextScene_) setNextScene();
    drawScene();
    ++totalFrames_;
  }
  AutoreleasePool::current().drain();
}

void Director::reset() {
  // Landing first puts the incoming scene in the transition's place, so the steps below exit and
  // clean up that scene.
  if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get())) landTransition(transition);
  if (runningScene_) {
    if (runningScene_->isRunning()) {
      runningScene_->onExitTransitionDidStart();
      runningScene_->onExit();
    }
    runningScene_->cleanup();
    runningScene_.reset();
  }
  nextScene_.reset();
  std::vector<RefPtr<Scene>> stack;
  // Swapped out first, so code called back from a scene's cleanup finds stack_ already empty.
  stack.swap(stack_);
  for (RefPtr<Scene>& scene : stack) {
    scene->cleanup();
    scene.reset();
  }
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  scheduler_->clearMainThreadQueue();
  scheduler_->setTimeScale(1);
  eventDispatcher_->removeAllEventListeners();
  eventDispatcher_->clearTouches();
  eventDispatcher_->setEnabled(true);
  AutoreleasePool::current().drain();
  setView(nullptr);
  renderer_ = nullptr;
  clearColor_ = {0, 0, 0, 255};
  sendCleanupToScene_ = false;
  animationInterval_ = 1.0 / 60;
  displayStats_ = false;
  animating_ = true;
  paused_ = false;
  ended_ = false;
  totalFrames_ = 0;
}

}  // namespace engine
