/*
 * Brings the game up and pauses or resumes it as the application moves between background and
 * foreground. Launch prepares the view, random seed, search paths, data and routes in that order,
 * and only then runs the splash scene.
 */
#include "app/AppDelegate.h"

#include <ctime>

#include "app/RandomSource.h"
#include "app/SearchPaths.h"
#include "data/DataWareHouse.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/view.h"
#include "screens/ScreenRoutes.h"
#include "screens/SplashScreen.h"

void AppDelegate::initSurfaceAttributes() {
  engine::View::setSurfaceAttributes(
      {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
  auto& director = engine::Director::instance();
  // A view set beforehand is kept.
  if (!director.getView()) director.setView(engine::View::createWithTitle("My Game"));
  // ExactFit scales each axis on its own, so the design fills the frame and may be stretched.
  director.getView()->setDesignResolutionSize(kDesignSize.width, kDesignSize.height,
                                              engine::ResolutionPolicy::ExactFit);

  // A fixed seed makes runs repeatable; otherwise the clock gives one that changes each second.
  RandomSource::shared().seed(fixedSeed_ ? *fixedSeed_ : static_cast<long>(time(nullptr)));
  engine::FileLookup::instance().setSearchPaths(buildSearchPaths());
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60);
  // Never read back; reset on every start.
  engine::KeyValueStore::instance().setInteger("PlayerLevel", 0);
  // Every table is read, and a first launch seeded, before the first scene.
  DataWareHouse::shareInstance();
  registerScreenRoutes();

  director.runWithScene(SplashScreen::scene());
  return true;
}

// applicationWillEnterForeground restarts both the animation and the music stopped here.
void AppDelegate::applicationDidEnterBackground() {
  engine::Director::instance().stopAnimation();
  engine::Audio::instance().pauseMusic();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::instance().startAnimation();
  engine::Audio::instance().resumeMusic();
  engine::Audio::instance().resumeAllEffects();
}
