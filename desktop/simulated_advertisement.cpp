/*
 * Shows a board that blocks touches, counts down and then calls back. show builds it and hangs it
 * on the running scene, and the scheduled tick lowers remaining_ until the board removes itself.
 * finished_ is shared by tick and onExit, so that at most one of the two callbacks runs, and only
 * once.
 */
#include "simulated_advertisement.h"

#include <cmath>
#include <string>

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/label_ttf.h"
#include "engine/scene.h"

SimulatedAdvertisement* SimulatedAdvertisement::show(float seconds, std::function<void()> watched,
                                                     std::function<void()> abandoned) {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  if (!scene) return nullptr;
  auto* board = new SimulatedAdvertisement();
  // When show returns null, here or for want of a scene, neither callback will ever run.
  if (!board->initWithSeconds(seconds)) {
    board->release();
    return nullptr;
  }
  board->autorelease();
  board->watched_ = std::move(watched);
  board->abandoned_ = std::move(abandoned);
  scene->addChild(board, 100000, kTag);
  return board;
}

bool SimulatedAdvertisement::initWithSeconds(float seconds) {
  const engine::Size size = engine::Director::instance().getWinSize();
  if (!LayerColor::initWithColor({10, 10, 18, 235}, size.width, size.height)) return false;
  // The floor keeps the tick(0) below from ending the countdown during set-up, before the board is
  // in the scene and has its callbacks.
  remaining_ = seconds > 0.1f ? seconds : 0.1f;

  auto* title = engine::LabelTTF::create("ADVERTISEMENT", "Arial", 64);
  title->setPosition(size.width / 2, size.height * 0.62f);
  addChild(title);
  auto* note = engine::LabelTTF::create("simulated for development (--simulate-ads)", "Arial", 26);
  note->setPosition(size.width / 2, size.height * 0.52f);
  note->setColor({190, 190, 200});
  addChild(note);
  countdown_ = engine::LabelTTF::create("", "Arial", 34);
  countdown_->setPosition(size.width / 2, size.height * 0.38f);
  addChild(countdown_);
  tick(0);

  // A real advertisement covers the game: nothing below may be touched.
  auto* blocker = engine::EventListenerTouchOneByOne::create();
  blocker->setSwallowTouches(true);
  blocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  engine::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, this);
  schedule([this](float dt) { tick(dt); }, 0, "countdown");
  return true;
}

void SimulatedAdvertisement::tick(float dt) {
  remaining_ -= dt;
  if (remaining_ > 0) {
    // Rounded up, so 1.2 s left reads as 2 and the text never shows 0.
    countdown_->setString("Your reward arrives in " + std::to_string(int(std::ceil(remaining_))) + " s");
    return;
  }
  // Must be set before the removal, which leads to onExit; otherwise a board watched to its end
  // would also report abandoned.
  finished_ = true;
  unschedule("countdown");
  // Moved into a local because the removal may destroy the board, after which no member may be
  // touched.
  auto watched = std::move(watched_);
  removeFromParentAndCleanup(true);
  if (watched) watched();
}

void SimulatedAdvertisement::onExit() {
  LayerColor::onExit();
  if (finished_) return;
  finished_ = true;
  if (auto abandoned = std::move(abandoned_)) abandoned();
}
