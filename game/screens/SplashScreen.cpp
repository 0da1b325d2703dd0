/*
 * Shows three centred pictures, turns the light and, after kShowTime, replaces itself with the
 * main menu through an action run on the layer itself.
 */
#include "screens/SplashScreen.h"

#include "engine/actions.h"
#include "engine/sprite.h"
#include "screens/MainMenuScreen.h"
#include "screens/ScreenFlow.h"

namespace {

constexpr float kLightTurnDegrees = -30;
constexpr float kLightTurnTime = 2;
constexpr float kFadeToMenu = 0.1f;

}  // namespace

bool SplashScreen::init() {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  addSprite();
  // The turn takes 2 of the 2.2 seconds the screen stays, so the light stands still just before
  // the change.
  if (light_) light_->runAction(engine::RotateBy::create(kLightTurnTime, kLightTurnDegrees));
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kShowTime),
      engine::CallFuncN::create([this](engine::Node* node) { callFNChangeScreen(node); })));
  return true;
}

void SplashScreen::addSprite() {
  const engine::Vec2 centre(winSize_.width / 2, winSize_.height / 2);
  engine::Sprite** slots[] = {&background_, &light_, &logo_};
  const char* files[] = {"splash_background.png", "splash_light.png", "splash_logo.png"};
  for (int i = 0; i < 3; ++i) {
    *slots[i] = engine::Sprite::create(files[i]);
    // A missing picture stays null, and the change to the menu still happens.
    if (!*slots[i]) continue;
    (*slots[i])->setPosition(centre);
    addChild(*slots[i]);
  }
}

void SplashScreen::callFNChangeScreen(engine::Node*) {
  setVisible(false);
  destroy();
  ScreenFlow::replaceScene(MainMenuScreen::scene(), kFadeToMenu);
}
