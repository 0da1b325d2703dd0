/*
 * Runs a timed change from one scene to another as a scene of its own. onEnter starts the incoming
 * scene and the clock, update turns elapsed time into a fraction from 0 to 1 for onProgress, and
 * finish hands the director the incoming scene. The fade and the cross-fade change only what
 * onProgress and visitScenes do, plus the set-up these need. setOutScene has to come before
 * onEnter for the old scene to be told that it is leaving.
 */
#include "engine/transition.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/layer.h"
#include "engine/scheduler.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
  auto* transition = new TransitionScene();
  if (transition->initWithDuration(duration, scene)) {
    transition->autorelease();
    return transition;
  }
  delete transition;
  return nullptr;
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
  // A null scene is refused here, which is why later methods use inScene_ without a check, while
  // outScene_ is tested each time.
  if (!scene || !Scene::init()) return false;
  inScene_ = scene;
  duration_ = std::max(0.0f, duration);
  return true;
}

TransitionScene::~TransitionScene() = default;

void TransitionScene::setOutScene(Scene* scene, bool cleanupWhenDone) {
  outScene_ = scene;
  cleanupOutScene_ = cleanupWhenDone;
}

float TransitionScene::getProgress() const {
  // A zero duration counts as complete and avoids a division by zero.
  if (duration_ <= 0) return 1;
  return std::min(1.0f, static_cast<float>(elapsed_ / duration_));
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  Director::instance().getEventDispatcher()->setEnabled(false);
  if (outScene_) outScene_->onExitTransitionDidStart();
  // An incoming scene that is already running must not be entered a second time.
  if (!inScene_->isRunning()) inScene_->onEnter();
  elapsed_ = 0;
  finished_ = false;
  // Puts the effect in its starting state before the first update arrives.
  onProgress(0);
  scheduleUpdate();
}

void TransitionScene::update(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  // Summed frame times can land just short of the duration, and the tolerance saves an extra
  // frame.
  if (elapsed_ >= duration_ - Scheduler::kTimeTolerance) {
    // Passes exactly 1 even when the last step overshoots: with duration 0.5 and steps of 0.2, the
    // third update has 0.6 elapsed.
    onProgress(1);
    finish();
  } else {
    onProgress(getProgress());
  }
}

void TransitionScene::finish() {
  if (finished_) return;
  // Set before replaceScene, so a nested call returns at once.
  finished_ = true;
  unscheduleUpdate();
  Director& director = Director::instance();
  // If another scene is running by now, the incoming scene must not push it aside.
  if (director.getRunningScene() == this) director.replaceScene(inScene_);
}

// The incoming scene gets no onExit, since it goes on running after the transition. Events come
// back here rather than in finish, so leaving before the end restores them too.
void TransitionScene::onExit() {
  Scene::onExit();
  if (outScene_ && outScene_->isRunning()) outScene_->onExit();
  inScene_->onEnterTransitionDidFinish();
  Director::instance().getEventDispatcher()->setEnabled(true);
}

void TransitionScene::cleanup() {
  Scene::cleanup();
  if (outScene_ && cleanupOutScene_) outScene_->cleanup();
}

void TransitionScene::onProgress(float) {}

void TransitionScene::visitScenes(Renderer& renderer, const AffineTransform& parentToWorld,
                                  bool parentDirty) {
  if (outScene_) outScene_->visit(renderer, parentToWorld, parentDirty);
  inScene_->visit(renderer, parentToWorld, parentDirty);
}

// Children are drawn after both scenes, which puts the fade's curtain on top.
void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
  if (!isVisible()) return;
  visitScenes(renderer, parentToWorld, parentDirty);
  Scene::visit(renderer, parentToWorld, parentDirty);
}

// --- fade through a colour ---------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
  return create(duration, scene, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  auto* transition = new TransitionFade();
  if (transition->initWithDuration(duration, scene, color)) {
    transition->autorelease();
    return transition;
  }
  delete transition;
  return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
  if (!TransitionScene::initWithDuration(duration, scene)) return false;
  curtain_ = LayerColor::create({color.r, color.g, color.b, 0});
  if (!curtain_) return false;
  addChild(curtain_, 1);
  return true;
}

void TransitionFade::onProgress(float t) {
  // First half: the curtain closes over the old scene; second half: it opens
  // on the new one.
  showingInScene_ = t >= 0.5f;
  // At t 0.25 the cover is 0.5 and the opacity 128; at t 0.5 it is 255, so the swap of scenes
  // happens behind a closed curtain.
  float cover = showingInScene_ ? (1 - t) * 2 : t * 2;
  curtain_->setOpacity(static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255 + 0.5f));
}

void TransitionFade::visitScenes(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
  Scene* shown = showingInScene_ ? getInScene() : getOutScene();
  if (shown) shown->visit(renderer, parentToWorld, parentDirty);
}

// --- cross-fade --------------------------------------------------------------

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
  auto* transition = new TransitionCrossFade();
  if (transition->initWithDuration(duration, scene)) {
    transition->autorelease();
    return transition;
  }
  delete transition;
  return nullptr;
}

void TransitionCrossFade::onEnter() {
  // Read before the base onEnter, because that calls onProgress(0), which already scales by
  // outOpacity_.
  if (Scene* out = getOutScene()) outOpacity_ = out->getOpacity();
  TransitionScene::onEnter();
}

void TransitionCrossFade::onProgress(float t) {
  // Scales the scene's own opacity instead of assuming 255: from 200, t 0.25 gives 150.
  if (Scene* out = getOutScene()) out->setOpacity(static_cast<uint8_t>(outOpacity_ * (1 - t) + 0.5f));
}

void TransitionCrossFade::onExit() {
  // The old scene may be shown again later (a popped scene).
  if (Scene* out = getOutScene()) out->setOpacity(outOpacity_);
  TransitionScene::onExit();
}

// Reverses the base order: the old scene lies on top, and fading it uncovers the new one, whose
// opacity stays untouched.
void TransitionCrossFade::visitScenes(Renderer& renderer, const AffineTransform& parentToWorld,
                                      bool parentDirty) {
  getInScene()->visit(renderer, parentToWorld, parentDirty);
  if (Scene* out = getOutScene()) out->visit(renderer, parentToWorld, parentDirty);
}

}  // namespace engine
