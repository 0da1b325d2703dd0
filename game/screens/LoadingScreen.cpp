/*
 * Loads the textures of a destination one by one while a bar fills, then replaces itself with that
 * destination. The work runs in delayed steps: init() schedules createSprites(), which builds the
 * picture and schedules updateFirstTime(), which collects the names and starts updateLoading() on
 * a repeating schedule. From there busy_ is the gate: updateLoading() sets it and asks for one
 * texture, loadingCallBack2() counts the arrival and moves the bar, and doneRunningPercentBar()
 * opens the gate again. When loaded_ reaches total_, the screen destroys itself before the next
 * scene is built.
 */
#include "screens/LoadingScreen.h"

#include <cstdlib>

#include "app/RandomSource.h"
#include "data/GlobalObject.h"
#include "engine/actions.h"
#include "engine/armature.h"
#include "engine/armature_data_manager.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "screens/LoadingTextureNames.h"
#include "screens/ScreenFlow.h"

namespace {

constexpr const char* kWorkerFile = "WorkerMenu.ExportJson";
constexpr const char* kIdleMovements[] = {"wink", "dap bua", "quay tay"};
constexpr int kZBar = 6;

}  // namespace

// destination_ is first read in updateFirstTime(), two build delays after init().
engine::Scene* LoadingScreen::scene(int destination) {
  return wrap(buildInstance([destination](LoadingScreen& screen) { screen.destination_ = destination; }));
}

bool LoadingScreen::init() {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  // Building waits 0.1 s here and loading another 0.1 s after createSprites(), so that the picture
  // can be on screen before the heavy work starts.
  scheduleOnce([this](float dt) { createSprites(dt); }, kBuildDelay, "createSprites");
  return true;
}

void LoadingScreen::createSprites(float) {
  loaded_ = 0;
  total_ = 0;
  // The flag goes false here and true again in releaseResources().
  GlobalObject::shareInstance()->setIsLoadingMainGame(false);
  backgroudSetup();
  loadingTextSetup();
  setUpLoadingBar();
  scheduleOnce([this](float dt) { updateFirstTime(dt); }, kBuildDelay, "updateFirstTime");
}

void LoadingScreen::backgroudSetup() {
  const engine::Vec2 centre(winSize_.width / 2, winSize_.height / 2);
  background_ = engine::Sprite::create("backgrondmainmenu.jpg");
  if (background_) {
    background_->setPosition(centre);
    addChild(background_, 0);
  }
  if (auto* logo = engine::Sprite::create("zombie logo.png")) {
    logo->setPosition(centre.x + 0.038478f * winSize_.width, centre.y - 0.095155f * winSize_.height);
    addChild(logo);
  }
  engine::ArmatureDataManager::instance().addArmatureFileInfo(kWorkerFile);
  if (auto* worker = engine::Armature::create("WorkerMenu")) {
    worker->setPosition(centre.x + 0.00312f * winSize_.width, centre.y + 0.05304f * winSize_.height);
    addChild(worker, 0, kTagWorker);
    worker->getAnimation()->play(kIdleMovements[RandomSource::shared().next(3)]);
  }
}

void LoadingScreen::loadingTextSetup() {
  caption_ = engine::Sprite::create("loading text.png");
  if (!caption_) return;
  caption_->setPosition(winSize_.width / 2, 0.19f * winSize_.height);
  addChild(caption_);
}

void LoadingScreen::setUpLoadingBar() {
  auto* frame = engine::Sprite::create("loading bar 03.png");
  if (!frame) return;
  frame->setPosition(winSize_.width / 2, 0.11f * winSize_.height);
  addChild(frame, kZBar);
  progressBar_ = engine::ProgressTimer::create(engine::Sprite::create("loading bar 04.png"));
  if (!progressBar_) return;
  progressBar_->setType(engine::ProgressTimer::Type::Bar);
  // Midpoint x 0 with a change rate of 1 across and 0 upwards makes the bar grow from its left
  // edge to the right at full height.
  progressBar_->setMidpoint({0, 1});
  progressBar_->setBarChangeRate({1, 0});
  progressBar_->setPercentage(0);
  // The bar is a child of the frame, so its position is in the frame's own coordinates: half the
  // frame's size centres it.
  const engine::Size size = frame->getContentSize();
  progressBar_->setPosition(size.width / 2, size.height / 2);
  frame->addChild(progressBar_, 0, kTagBar);
}

void LoadingScreen::updateFirstTime(float) { loadingForScreenByID(destination_); }

// Fills names_ and total_ first and only then schedules updateLoading(), which would otherwise see
// 0 of 0 and leave at once. An unknown destination returns before the scheduling, so the screen
// stays.
void LoadingScreen::loadingForScreenByID(int destination) {
  destination_ = destination;
  switch (destination) {
    case kScreenUpgrade:
      loadingUpgrade();
      break;
    case kScreenMainGame:
      loadingMainGame();
      break;
    case kScreenSelectLevel:
      loadingSelectlevel();
      break;
    case kScreenCollection:
      loadingCollection();
      break;
    default:
      engine::logOnce("loading: destination " + std::to_string(destination), engine::LogLevel::Warning,
                      "loading", "nothing to load for destination " + std::to_string(destination));
      return;
  }
  schedule([this](float dt) { updateLoading(dt); }, "updateLoading");
}

void LoadingScreen::loadingUpgrade() { initTotalUpgrade(); }
void LoadingScreen::loadingMainGame() {
  initTotalTextureMainGame();
  // These are requested all at once and their callback only uploads them. They touch neither
  // loaded_ nor busy_, so the bar and the moment of leaving do not depend on them.
  for (const std::string& name : textureNamesShownInEveryBattle())
    engine::TextureCache::instance().addImageAsync(
        name, [](engine::Texture* texture) { prepare(texture); }, this);
}
void LoadingScreen::loadingSelectlevel() { initTotalSelectLevel(); }
void LoadingScreen::loadingCollection() { initTotalCollection(); }

void LoadingScreen::initTotalUpgrade() { takeNames(textureNamesForUpgrade()); }
void LoadingScreen::initTotalTextureMainGame() { takeNames(textureNamesForMainGame()); }
void LoadingScreen::initTotalSelectLevel() { takeNames(textureNamesForSelectLevel()); }
void LoadingScreen::initTotalCollection() { takeNames(textureNamesForCollection()); }

void LoadingScreen::takeNames(std::vector<std::string> names) {
  names_ = std::move(names);
  // The pictures are asked for one at a time and the cache is trimmed as each
  // arrives: those of the destination already cached must not go to make
  // room for the others.
  for (const std::string& name : names_) engine::TextureCache::instance().markWanted(name);
  total_ = static_cast<int>(names_.size());
}

// Does nothing while a texture or its bar step is pending. An empty list passes straight to the
// leaving part, as 0 < 0 is false.
void LoadingScreen::updateLoading(float) {
  if (busy_) return;
  busy_ = true;
  if (loaded_ < total_) {
    engine::TextureCache::instance().addImageAsync(
        names_[loaded_], [this](engine::Texture* texture) { loadingCallBack2(texture); }, this);
    return;
  }
  if (!ScreenFlow::hasRoute(destination_)) {
    // Everything is loaded but nothing receives it: stay, and stop asking.
    unschedule("updateLoading");
    ScreenFlow::scene(destination_);
    return;
  }
  // Copied first because no member may be read once destroy() has run; the code below uses only
  // this local and static members.
  const int destination = destination_;
  destroy();
  engine::Scene* next = ScreenFlow::scene(destination);
  // What the destination took while it was built goes up now too; what the
  // cache only keeps for later screens waits for its first draw.
  engine::TextureCache::instance().forEachTexture([](engine::Texture& texture) {
    // The cache's own reference counts as one, so a count above 1 means something else holds the
    // texture too.
    if (texture.referenceCount() > 1) prepare(&texture);
  });
  // Only now is it known what the destination holds; what it does not is
  // kept only as far as the budget allows.
  engine::TextureCache::instance().trimToBudget();
  ScreenFlow::replaceScene(next, kFadeToDestination);
}

void LoadingScreen::prepare(engine::Texture* texture) {
  if (engine::Renderer* renderer = engine::Director::instance().getRenderer(); renderer && texture)
    renderer->prepareTexture(*texture);
}

// Counts the picture even when the texture is null, so a failed load cannot hold up the rest;
// prepare() skips null.
void LoadingScreen::loadingCallBack2(engine::Texture* texture) {
  ++loaded_;
  prepare(texture);
  // What earlier screens left in the cache makes room for the destination's
  // pictures as they arrive (the latest asked for are kept first), so the
  // two never add up.
  engine::TextureCache::instance().trimToBudget();
  // Without a bar there is no action whose end would clear busy_, so it is cleared directly.
  if (!progressBar_) {
    doneRunningPercentBar();
    return;
  }
  // With 40 names the third arrival gives 3 * 100 / 40 = 7.5 percent. total_ cannot be 0 here,
  // since a picture is only requested while loaded_ < total_. The gate opens after the 0.3 s step,
  // so each picture takes at least that long.
  const float target = loaded_ * 100.0f / total_;
  progressBar_->runAction(engine::Sequence::create(
      engine::ProgressFromTo::create(kBarStepTime, progressBar_->getPercentage(), target),
      engine::CallFunc::create([this] { doneRunningPercentBar(); })));
}

void LoadingScreen::doneRunningPercentBar() { busy_ = false; }

void LoadingScreen::releaseResources() {
  engine::ArmatureDataManager::instance().removeArmatureFileInfo(kWorkerFile);
  // The pending requests were made with this screen as their target, and loadingCallBack2() uses
  // its members, so they are unbound before it goes.
  engine::TextureCache::instance().unbindImageAsyncForTarget(this);
  GlobalObject::shareInstance()->setIsLoadingMainGame(true);
}
