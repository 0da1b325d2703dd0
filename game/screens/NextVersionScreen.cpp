/*
 * Shows a centred picture over looping music until a touch leads back to the main menu. init()
 * builds the picture and the listener, onEnter() registers the listener, and leave() destroys this
 * screen before replacing the scene.
 */
#include "screens/NextVersionScreen.h"

#include "app/SoundManager.h"
#include "engine/event_dispatcher.h"
#include "engine/sprite.h"
#include "screens/MainMenuScreen.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenResources.h"

NextVersionScreen::~NextVersionScreen() = default;

bool NextVersionScreen::init() {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  SoundManager::shareInstance()->playSoundBackground("Main menu 2.mp3", true);
  if (auto* picture = engine::Sprite::create("ending screen 01.png")) {
    picture->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(picture);
  }
  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    leave();
    return true;
  };
  touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) { leave(); };
  return true;
}

void NextVersionScreen::onEnter() {
  Layer::onEnter();
  // onEnter() can run more than once for a layer, and the listener must not be registered twice.
  if (!touchListener_->isRegistered())
    engine::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_,
                                                                                              this);
}

void NextVersionScreen::leave() {
  // Touch began and touch ended both call this; once s_Instance no longer points here, the later
  // call stops before replacing the scene again.
  if (s_Instance != this) return;
  destroy();
  ScreenFlow::replaceScene(MainMenuScreen::scene(), kFadeToMenu);
}

void NextVersionScreen::releaseResources() {
  engine::Director::instance().getEventDispatcher()->removeEventListener(touchListener_);
  purgeTextureCache();
}
