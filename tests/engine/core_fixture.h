#pragma once
// A director with a 1024x768 headless view and a running scene; torn down
// after each test so that nothing leaks into the next.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/view.h"

class CoreTest : public ::testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    auto& director = engine::Director::instance();
    director.reset();
    auto* view = engine::HeadlessView::create("test");
    view->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    director.setView(view);
  }
  void TearDown() override { engine::Director::instance().reset(); }

  engine::Director& director() { return engine::Director::instance(); }
  // Outlives the scenes that write to it: they still exit during TearDown.
  std::vector<std::string> journal;
  void frames(int n) {
    for (int i = 0; i < n; ++i) director().mainLoop(kFrame);
  }
  // Runs a fresh scene and returns it once it has entered.
  engine::Scene* runScene() {
    engine::Scene* scene = engine::Scene::create();
    director().runWithScene(scene);
    frames(1);
    return scene;
  }
};

// A node (or scene) that writes what happens to it into a shared journal.
template <class Base>
class Journaled : public Base {
 public:
  static Journaled* create(std::vector<std::string>* journal, std::string name) {
    auto* node = new Journaled(journal, std::move(name));
    node->init();
    node->autorelease();
    return node;
  }
  static inline int alive = 0;
  ~Journaled() override { --alive; }

  void onEnter() override {
    Base::onEnter();
    note("enter");
  }
  void onEnterTransitionDidFinish() override {
    Base::onEnterTransitionDidFinish();
    note("entered");
  }
  void onExitTransitionDidStart() override {
    Base::onExitTransitionDidStart();
    note("leaving");
  }
  void onExit() override {
    Base::onExit();
    note("exit");
  }
  void cleanup() override {
    Base::cleanup();
    note("cleanup");
  }

 private:
  Journaled(std::vector<std::string>* journal, std::string name)
      : journal_(journal), label_(std::move(name)) {
    ++alive;
  }
  void note(const char* what) {
    if (journal_) journal_->push_back(label_ + " " + what);
  }
  std::vector<std::string>* journal_;
  std::string label_;
};

using JournalNode = Journaled<engine::Node>;
using JournalScene = Journaled<engine::Scene>;

// A timed action that records the progress values it was given.
class RecordingAction : public engine::ActionInterval {
 public:
  static RecordingAction* create(float duration, std::function<void(float)> hook = {}) {
    auto* action = new RecordingAction();
    action->initWithDuration(duration);
    action->hook_ = std::move(hook);
    action->autorelease();
    return action;
  }
  void update(float t) override {
    progress.push_back(t);
    if (hook_) hook_(t);
  }
  engine::Action* clone() const override { return create(getDuration(), hook_); }
  engine::Action* reverse() const override { return clone(); }

  std::vector<float> progress;

 private:
  std::function<void(float)> hook_;
};
