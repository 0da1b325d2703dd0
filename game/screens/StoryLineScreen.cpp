/*
 * Plays a picture story that advances one step per touch. init schedules createSprites, which
 * builds the pictures and transparent captions and schedules updateFirstTime; that shows caption 0
 * and only then registers the touch listener, so no touch can meet a half-built screen.
 * onTouchEnded drives the rest through step_, while nextCaption_ picks the caption and stays one
 * ahead of it until the story leaves. The last step loads the waves and opens the loading screen.
 */
#include "screens/StoryLineScreen.h"

#include <string>

#include "app/Native.h"
#include "data/DataWareHouse.h"
#include "engine/actions.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/key_value_store.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenResources.h"

namespace {

// Where captions 1 to 3 slide from and to, in fractions of the window from
// its centre.
struct Slide {
  engine::Vec2 from, to;
};
// In a window 1000 wide, caption 1 starts at x = 500 + 7.28 = 507.28 and ends at 500 - 40 = 460,
// so it drifts left; caption 2 drifts right to 540, and caption 3 moves only in y.
constexpr Slide kSlides[4] = {{{0.00312f, 0.368027f}, {0.00728f, 0.327589f}},
                              {{0.00728f, 0.327589f}, {-0.04f, 0.327589f}},
                              {{0.00728f, 0.327589f}, {0.04f, 0.327589f}},
                              {{0.00312f, 0.327589f}, {0.00312f, 0.365027f}}};

}  // namespace

StoryLineScreen::StoryLineScreen() {
  addSpriteSheets({"storyLineBatchNode_1.plist", "storyLineBatchNode_3.plist", "storyLineBatchNode_2.plist"});
}

bool StoryLineScreen::init() {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) { onTouchEnded(); };
  scheduleOnce([this](float dt) { createSprites(dt); }, kBuildDelay, "createSprites");
  return true;
}

void StoryLineScreen::createSprites(float) {
  const engine::Vec2 centre{winSize_.width / 2, winSize_.height / 2};
  auto at = [&](engine::Vec2 fraction) {
    return engine::Vec2{centre.x + fraction.x * winSize_.width, centre.y + fraction.y * winSize_.height};
  };
  pictureA_ = engine::Sprite::createWithSpriteFrameName("storyLine0.jpg");
  pictureB_ = engine::Sprite::createWithSpriteFrameName("storyLine1.jpg");
  // B lies under A, hidden until the first touch; fading A out then uncovers it.
  if (pictureB_) {
    pictureB_->setPosition(centre);
    pictureB_->setVisible(false);
    addChild(pictureB_, 0);
  }
  if (pictureA_) {
    pictureA_->setPosition(centre);
    pictureA_->setOpacity(0);
    addChild(pictureA_, 1);
    pictureA_->runAction(engine::FadeIn::create(kPictureFade));
  }
  for (int k = 0; k < 4; ++k) {
    captions_[k] = engine::Sprite::createWithSpriteFrameName("storyLineText" + std::to_string(k) + ".png");
    if (!captions_[k]) continue;
    captions_[k]->setPosition(at(kSlides[k].from));
    captions_[k]->setOpacity(0);
    addChild(captions_[k], k == 0 ? 2 : 3);
  }
  scheduleOnce([this](float dt) { updateFirstTime(dt); }, kFirstCaptionDelay, "updateFirstTime");
}

void StoryLineScreen::updateFirstTime(float) {
  callBackNextScence(nullptr);
  if (!touchListener_->isRegistered())
    engine::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_,
                                                                                              this);
}

// Fades caption 0 in while it moves; unlike the later captions it starts from where createSprites
// put it.
void StoryLineScreen::callBackNextScence(engine::Ref*) {
  engine::Sprite* caption = captions_[0];
  if (!caption) return;
  const engine::Vec2 to{winSize_.width / 2 + kSlides[0].to.x * winSize_.width,
                        winSize_.height / 2 + kSlides[0].to.y * winSize_.height};
  caption->runAction(
      engine::Spawn::create(engine::FadeIn::create(kPictureFade), engine::MoveTo::create(kPictureFade, to)));
}

void StoryLineScreen::callBackNextScence1(engine::Ref*) {
  if (pictureA_) pictureA_->runAction(engine::FadeOut::create(kPictureFade));
}

// Starts the next caption's slide and does nothing after caption 3. The index moves on even when
// the caption's picture is missing, so captions stay in step with touches.
void StoryLineScreen::callBackNextStoryLine(engine::Ref*) {
  if (nextCaption_ > 3) return;
  engine::Sprite* caption = captions_[nextCaption_];
  const Slide& slide = kSlides[nextCaption_];
  ++nextCaption_;
  if (!caption) return;
  auto at = [&](engine::Vec2 fraction) {
    return engine::Vec2{winSize_.width / 2 + fraction.x * winSize_.width,
                        winSize_.height / 2 + fraction.y * winSize_.height};
  };
  // Starts from a known state: invisible, no running action, at the slide's start.
  caption->setOpacity(0);
  caption->stopAllActions();
  caption->setPosition(at(slide.from));
  caption->runAction(engine::Spawn::create(engine::FadeIn::create(kCaptionSlide),
                                           engine::MoveTo::create(kCaptionSlide, at(slide.to))));
}

void StoryLineScreen::onTouchEnded() {
  switch (step_) {
    case 0:
      // The first touch may come during the 3 second fade-in, so that is cut short and A made
      // fully opaque before the fade-out starts.
      if (pictureA_) {
        pictureA_->stopAllActions();
        pictureA_->setOpacity(255);
      }
      if (captions_[0]) captions_[0]->setVisible(false);
      if (pictureB_) pictureB_->setVisible(true);
      callBackNextScence1(nullptr);
      callBackNextStoryLine(nullptr);
      step_ = 1;
      break;
    case 1:
      if (captions_[1]) captions_[1]->setVisible(false);
      callBackNextStoryLine(nullptr);
      step_ = 2;
      break;
    case 2:
      if (pictureA_) pictureA_->stopAllActions();
      if (captions_[2]) captions_[2]->setVisible(false);
      callBackNextStoryLine(nullptr);
      step_ = 3;
      break;
    case 3: {
      touchListener_->setEnabled(false);
      if (pictureA_) pictureA_->stopAllActions();
      // The level screen stores the stage but leaves loading its waves to this step, which reads
      // the numbers back from the store.
      auto& store = engine::KeyValueStore::instance();
      DataWareHouse::shareInstance()->loadDataWave(store.getInteger("CurrentWorld", 0),
                                                   store.getInteger("CurrentLevelInWorld", 0));
      // Any further touch falls to the default branch.
      step_ = 4;
      // Comes before the next scene is built, since releaseResources clears sprite frames and
      // textures from the shared caches, whoever loaded them.
      destroy();
      ScreenFlow::replaceScene(LoadingScreen::scene(kScreenUpgrade), kLeaveFade);
      break;
    }
    default:
      break;
  }
}

void StoryLineScreen::releaseResources() {
  engine::Director::instance().getEventDispatcher()->removeEventListener(touchListener_);
  engine::SpriteFrameCache::instance().removeSpriteFrames();
  purgeTextureCache();
  Native::gcMemory();
}
