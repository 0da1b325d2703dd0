/*
 * Prepares the shared engine objects for a test and gives it a clock that moves only when told to.
 * SetUp starts the scene, then registers the sprite sheets ahead of the animations; TearDown
 * removes animations before it resets the director, and the base class goes first in one and last
 * in the other. A derived test therefore has to call both if it overrides them.
 */
#pragma once
// The battle's resources plus a director with a 1024x768 view and a running
// scene, with the in-game weapon sheets and the weapon animations loaded, for
// the tests of the weapon objects on their own.

#include <string>

#include "battle/AnimationManager.h"
#include "data/GlobalObject.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/view.h"
#include "game/battle_resources_sandbox.h"

namespace weapontest {

constexpr float kFrame = 1.0f / 60;
constexpr int kWeaponLevels = 4;

class WeaponSandbox : public battletest::BattleResources {
 protected:
  void SetUp() override {
    BattleResources::SetUp();
    auto& director = engine::Director::instance();
    director.reset();
    auto* view = engine::HeadlessView::create("test");
    view->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    director.setView(view);
    scene_ = engine::Scene::create();
    director.runWithScene(scene_);
    frames(1);
    auto& frameCache = engine::SpriteFrameCache::instance();
    for (int w = 0; w < kWeaponCount; ++w)
      for (int level = 0; level < kWeaponLevels; ++level) {
        const auto type = static_cast<TypeOfWeapons>(w);
        // A kind without a next level has its sheet loaded for level 0 only, and HYDROBOMB is
        // skipped altogether.
        if (w == HYDROBOMB || (level > 0 && !GlobalObject::shareInstance()->isWeaponHasNext(type))) continue;
        frameCache.addSpriteFramesWithFile(
            GlobalObject::shareInstance()->getPlistWeaponImageInGame(type, level) + ".plist");
      }
    AnimationManager& animations = battletest::anims();
    animations.loadAnimationHandgun();
    animations.loadAnimationShotgun();
    animations.loadAnimationFiregun();
    animations.loadAnimationShockgun();
    for (int level = 0; level < kWeaponLevels; ++level) {
      animations.loadAnimationChainSaw(level);
      animations.loadAnimationGrenade(level);
    }
  }

  void TearDown() override {
    AnimationManager& animations = battletest::anims();
    animations.removeAnimationHandgun();
    animations.removeAnimationShotgun();
    animations.removeAnimationFiregun();
    animations.removeAnimationShockgun();
    animations.removeAnimationGrenade();
    engine::Director::instance().reset();
    BattleResources::TearDown();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(kFrame);
  }
  // Adding a half before cutting to an integer rounds to the nearest frame: 0.39 gives 23.4, so 23
  // frames, and 0.15 gives 9.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  // Null before SetUp and not to be used after TearDown, which resets the director running it.
  engine::Scene* scene_ = nullptr;
};

}  // namespace weapontest
