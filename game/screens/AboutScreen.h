#pragma once
// The credits: lines read from "aboutInfo.plist" climbing up a board like a
// film's end titles, forever; a finger can hold, drag and fling them.

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref_ptr.h"
#include "screens/ScreenPattern.h"

class MyScrollView;

class AboutScreen : public engine::Layer, public ScreenPattern<AboutScreen> {
 public:
  static constexpr float kLineStep = 0.0651f;  // of the window height
  static constexpr float kClimbPerFrame = 2.5f;
  static constexpr float kFadeToMenu = 0.5f;

  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void callBackBackButton(engine::Ref* sender);

  MyScrollView* getScrollView() const { return scrollView_; }
  engine::Node* getContentLayer() const { return contentLayer_; }
  float getTotalHeight() const { return totalHeight_; }
  int getLineCount() const { return lineCount_; }

 private:
  friend class ScreenPattern<AboutScreen>;
  AboutScreen() = default;
  void releaseResources();
  void buildLines(float viewHeight);
  void backToMenu();

  engine::Size winSize_;
  MyScrollView* scrollView_ = nullptr;    // child
  engine::Node* contentLayer_ = nullptr;  // the scroll view's container
  bool touched_ = false;
  float totalHeight_ = 0;
  int lineCount_ = 0;
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};
