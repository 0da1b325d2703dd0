/*
 * Shows the worlds as pages of six level boards and sends the player on to the chosen stage or
 * back to the main menu. init only prepares the back key and puts off the build; createSprites
 * makes the pages and arrows, and updateFirstTime later frees the arrows and starts the per-frame
 * update. currentWorld_ follows the page view through pageViewEvent, while update waits for
 * canGoToLevel_ and passes levelNeedToGo_ to goToLevel. Both ways out call destroy before the next
 * scene is built and do nothing once this screen is no longer the live instance.
 */
#include "screens/SelectLevelScreen.h"

#include <algorithm>
#include <string>

#include "app/Native.h"
#include "app/SoundManager.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/key_value_store.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/sprite.h"
#include "screens/LoadingScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenResources.h"
#include "screens/StoryLineScreen.h"
#include "ui/MyMenu.h"
#include "ui/MyPageView.h"

namespace {

constexpr const char* kSelectButtonSound = "button_6.wav";
constexpr float kBoardGap = 65;
constexpr float kRowGap = 80;

// The prefix carries the leading zero, so ("star level 0", 2) gives "star level 02.png"; this
// suits numbers of one digit.
std::string selectNumbered(const char* prefix, int n, const char* suffix = ".png") {
  return prefix + std::to_string(n) + suffix;
}

engine::Sprite* frame(const std::string& name) { return engine::Sprite::createWithSpriteFrameName(name); }

engine::KeyValueStore& selectStore() { return engine::KeyValueStore::instance(); }

}  // namespace

SelectLevelScreen::SelectLevelScreen() {
  // Pictures are looked up later by frame name alone, so the sheets are loaded here, before init
  // schedules the build.
  addSpriteSheets({"mapBatchNode_1.plist", "mapBatchNode_2.plist", "mapBatchNode_3.plist",
                   "mapBatchNode_4.plist", "mapBatchNode_5.plist", "selectLevelBatchNode_1.plist",
                   "selectLevelBatchNode_2.plist"});
}

bool SelectLevelScreen::init() {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  keyListener_ = engine::EventListenerKeyboard::create();
  // The back key does nothing here until createSprites switches the listener on.
  keyListener_->setEnabled(false);
  keyListener_->onKeyReleased = [this](int key, engine::Event*) {
    if (key == engine::kKeyBack) backToMenu(false);
  };
  // init returns with an empty layer; the pages, arrows and pictures do not exist before this
  // delayed call has run.
  scheduleOnce([this](float dt) { createSprites(dt); }, kBuildDelay, "createSprites");
  return true;
}

void SelectLevelScreen::onEnter() {
  Layer::onEnter();
  // A layer can enter more than once, and the check keeps the listener from being added a second
  // time.
  if (!keyListener_->isRegistered())
    engine::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_,
                                                                                              this);
}

void SelectLevelScreen::createSprites(float) {
  SoundManager::shareInstance()->playMusicSelectLevel();
  keyListener_->setEnabled(true);
  arrowsMenu_ = engine::Menu::create();
  arrowsMenu_->setPosition(0, 0);
  worldCount_ = kWorldCount;
  // The value indexes backgrounds_ and picks the world's picture, so it is forced into range: a
  // stored -1 becomes 0, and a number past the end becomes the last world.
  currentWorld_ = std::clamp(selectStore().getInteger("CurrentWorld", 0), 0, kWorldCount - 1);

  const engine::Vec2 centre{winSize_.width / 2, winSize_.height / 2};
  // Each world has its own darkened background, hidden at first, and just the current one is
  // switched on. A picture that fails to load leaves its slot unset, hence the null checks
  // wherever backgrounds_ is read.
  for (int w = 0; w < worldCount_; ++w) {
    auto* background = engine::Sprite::create("backgrondingame.jpg");
    if (!background) continue;
    background->setPosition(centre);
    background->addChild(engine::LayerColor::create({0, 0, 0, 150}));
    background->setVisible(false);
    addChild(background);
    backgrounds_[w] = background;
  }
  currentBackground_ = backgrounds_[currentWorld_];
  if (currentBackground_) currentBackground_->setVisible(true);

  worldPicture_ = frame(GlobalObject::shareInstance()->getWorldImage(currentWorld_));
  if (worldPicture_) {
    // The centre lies 0.4 of the height below the top edge, so a picture 200 high has its centre
    // 80 down and its upper 20 outside the window.
    worldPicture_->setPosition(winSize_.width / 2,
                               winSize_.height - 0.4f * worldPicture_->getContentSize().height);
    addChild(worldPicture_, 6);
  }

  pageView_ = MyPageView::create();
  pageView_->setContentSize(winSize_);
  pageView_->setPosition(0, 0);
  addChild(pageView_);
  for (int w = 0; w < worldCount_; ++w) {
    auto* page = engine::Layer::create();
    page->setContentSize(winSize_);
    page->setPosition(0, 0);
    // Page index, page tag and menu tag are all the world's number, which lets pageViewEvent take
    // the view's index as the world.
    page->setTag(w);
    page->addChild(createMenu(w));
    pageView_->insertPage(page, w);
  }
  pageView_->setDelegate(this);
  // The first level of the first world is opened whatever the saved progress says.
  unlockLevelAtWolrd(0, 0);
  pageView_->addEventListener(
      [this](engine::Ref* sender, engine::PageView::EventType type) { pageViewEvent(sender, type); });

  auto arrows = [this](engine::Ref* sender) { clickArrows(sender); };
  // The third picture is the one for the disabled state. It equals the normal one, so an arrow
  // does not change its look while it is disabled.
  leftArrow_ = engine::MenuItemSprite::create(frame("arrow 01.png"), frame("arrow 01_02.png"),
                                              frame("arrow 01.png"), arrows);
  rightArrow_ = engine::MenuItemSprite::create(frame("arrow 02.png"), frame("arrow 02_02.png"),
                                               frame("arrow 02.png"), arrows);
  if (leftArrow_) {
    leftArrow_->setTag(kTagLeftArrow);
    leftArrow_->setPosition(0.6f * leftArrow_->getContentSize().width, winSize_.height / 2);
    arrowsMenu_->addChild(leftArrow_);
  }
  if (rightArrow_) {
    rightArrow_->setTag(kTagRightArrow);
    rightArrow_->setPosition(winSize_.width - 0.6f * rightArrow_->getContentSize().width,
                             winSize_.height / 2);
    arrowsMenu_->addChild(rightArrow_);
  }
  if (auto* back =
          engine::MenuItemSprite::create(frame("back button.png"), frame("back button press.png"),
                                         [this](engine::Ref* sender) { callBackBackButton(sender); })) {
    back->setPosition(0.6f * back->getContentSize().width, 0.6f * back->getContentSize().height);
    arrowsMenu_->addChild(back);
  }
  addChild(arrowsMenu_, 6);

  pageView_->scrollToPage(currentWorld_);
  arrowsMayTurn_ = true;
  // The back button sits in the same menu, so it is frozen together with the arrows until
  // updateFirstTime runs.
  arrowsMenu_->setEnabled(false);
  scheduleOnce([this](float dt) { updateFirstTime(dt); }, kArrowFreeze, "updateFirstTime");
}

void SelectLevelScreen::updateFirstTime(float) {
  arrowsMenu_->setEnabled(true);
  schedule([this](float dt) { updateCheckArrow(dt); }, 1.0f, "updateCheckArrow");
  // update does not run before this point, so a level choice cannot be acted on during the freeze.
  scheduleUpdate();
}

// Lays out one world's six levels in two rows of three. World and level count from 0 here and in
// DataUser.
MyMenu* SelectLevelScreen::createMenu(int world) {
  auto* menu = MyMenu::create();
  menu->setWaitingForAWhileToSelect(true);
  menu->setContentSize(winSize_);
  engine::Size itemSize;
  // This board is never shown; it is built just to learn the size of one item.
  if (engine::Sprite* sample = createLevelBoard(1, 3, 1, kTypeNormal)) itemSize = sample->getContentSize();
  // The middle column falls on the window's centre: with a window 1280 wide and boards 200 wide
  // the columns are at 375, 640 and 905.
  const float x0 = winSize_.width / 2 - itemSize.width - kBoardGap;
  float x = x0;
  float y = winSize_.height / 2 + 0.6f * itemSize.height;
  auto* user = DataUser::shareInstance();
  for (int level = 0; level < 6; ++level) {
    if (level == 3) {
      y -= itemSize.height + kRowGap;
      x = x0;
    }
    // Frame names count from 1, so level and world are raised by one for the pictures, while the
    // progress look-ups keep the numbers from 0.
    engine::MenuItemSprite* item = createMenuItem(level + 1, user->getRewardStage(world, level), world + 1,
                                                  user->getStageUnlocked(world, level));
    if (!item) continue;
    item->setPosition(x, y);
    // The tag is the level's number from 0, by which unlockLevelAtWolrd finds the item again.
    item->setTag(level);
    menu->addChild(item);
    x += itemSize.width + kBoardGap;
  }
  menu->setPosition(0, 0);
  menu->setTag(world);
  return menu;
}

engine::MenuItemSprite* SelectLevelScreen::createMenuItem(int level, int stars, int world, bool unlocked) {
  // A node can have one parent only, so each of the three states gets a complete picture of its
  // own. The pressed one shrinks its board by two per cent.
  auto look = [&](int type, float scale) -> engine::Node* {
    engine::Sprite* picture = frame(selectNumbered("image level 0", world));
    if (!picture) return nullptr;
    if (engine::Sprite* board = createLevelBoard(level, stars, world, type)) {
      board->setScale(scale);
      board->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
      picture->addChild(board);
    }
    return picture;
  };
  // The call-back is left empty because the item does not start the level itself; update does that
  // from canGoToLevel_ and levelNeedToGo_.
  auto* item = engine::MenuItemSprite::create(look(kTypeNormal, 1.0f), look(kTypePressed, 0.98f),
                                              look(kTypeLocked, 1.0f), engine::MenuItem::Callback{});
  // Disabling the item is what makes it show the locked look.
  if (item) item->setEnabled(unlocked);
  return item;
}

// Level and world count from 1 here, as in the frame names: world 2, level 3 takes its number from
// "level board 02_03.png". A missing board picture gives null; any other missing picture is just
// left out.
engine::Sprite* SelectLevelScreen::createLevelBoard(int level, int stars, int world, int type) {
  engine::Sprite* board = frame(selectNumbered("level board 0", world));
  if (!board) return nullptr;
  const engine::Size size = board->getContentSize();
  const engine::Vec2 centre{size.width / 2, size.height / 2};
  if (engine::Sprite* picture = frame(selectNumbered("image level 0", world))) {
    picture->setPosition(centre);
    // The negative depth puts the picture behind the board, which frames it.
    board->addChild(picture, -1);
  }
  if (engine::Sprite* number =
          frame("level board 0" + std::to_string(world) + "_0" + std::to_string(level) + ".png")) {
    number->setPosition(centre.x - 0.021298f * size.width, centre.y + 0.362143f * size.height);
    board->addChild(number);
  }
  // A locked board returns before the stars are added. Normal and pressed boards are built alike,
  // and createMenuItem tells them apart by scale.
  if (type == kTypeLocked) {
    // The shade leaves a tenth free on each side: on a board 200 wide it is 160 wide and starts at
    // 20.
    auto* shade = engine::LayerColor::create({0, 0, 0, 125}, 0.8f * size.width, 0.8f * size.height);
    shade->setPosition(0.1f * size.width, 0.1f * size.height);
    board->addChild(shade, -1);
    if (engine::Sprite* lock = frame("lock level icon.png")) {
      lock->setPosition(centre);
      board->addChild(lock, 6);
    }
    return board;
  }
  const engine::Vec2 starPlaces[3] = {
      {0.025558f, -0.367094f}, {0.183166f, -0.34229f}, {0.345033f, -0.34725f}};
  // The cap protects starPlaces, which has three entries: a stored 5 shows three stars, and 0
  // shows none.
  for (int i = 1; i <= std::min(stars, 3); ++i) {
    if (engine::Sprite* star = frame(selectNumbered("star level 0", i))) {
      star->setPosition(centre.x + starPlaces[i - 1].x * size.width,
                        centre.y + starPlaces[i - 1].y * size.height);
      board->addChild(star);
    }
  }
  return board;
}

void SelectLevelScreen::unlockLevelAtWolrd(int level, int world) {
  // If the page view, page, menu or item is missing, the item ends up null and nothing happens,
  // not even the sound.
  engine::Node* page = pageView_ ? pageView_->getPage(world) : nullptr;
  engine::Node* menu = page ? page->getChildByTag(0) : nullptr;
  if (auto* item = dynamic_cast<engine::MenuItem*>(menu ? menu->getChildByTag(level) : nullptr)) {
    item->setEnabled(true);
    SoundManager::shareInstance()->playSoundEffect(kSelectButtonSound);
  }
}

void SelectLevelScreen::pageViewEvent(engine::Ref*, engine::PageView::EventType type) {
  if (type != engine::PageView::EventType::Turning) return;
  const int index = pageView_->getCurPageIndex();
  // An arrow with no world beyond it is hidden, so the first page has no left arrow and the last
  // no right one.
  if (leftArrow_) leftArrow_->setVisible(index != 0);
  if (rightArrow_) rightArrow_->setVisible(index + 1 != worldCount_);
  // A turn that ends on the current world needs no more than the arrows' visibility; picture,
  // backgrounds and lock stay as they are.
  if (index == currentWorld_) return;
  currentWorld_ = index;
  if (worldPicture_) worldPicture_->setSpriteFrame(GlobalObject::shareInstance()->getWorldImage(index));
  for (engine::Sprite* background : backgrounds_)
    if (background) background->setVisible(false);
  currentBackground_ = backgrounds_[index];
  if (currentBackground_) currentBackground_->setVisible(true);
  // The new world has arrived, so the lock taken by clickArrows is lifted and the next tap may
  // turn again.
  arrowsMayTurn_ = true;
  if (leftArrow_) leftArrow_->setEnabled(true);
  if (rightArrow_) rightArrow_->setEnabled(true);
  // Saved at each change of world, so a later visit opens on the page the player last looked at.
  selectStore().setInteger("CurrentWorld", index);
}

void SelectLevelScreen::clickArrows(engine::Ref* sender) {
  // One tap turns one page: after a scroll starts, further taps are ignored until pageViewEvent or
  // updateCheckArrow lifts the lock.
  if (!arrowsMayTurn_) return;
  auto* arrow = dynamic_cast<engine::Node*>(sender);
  if (!arrow) return;
  SoundManager::shareInstance()->playSoundEffect(kSelectButtonSound);
  // Both arrows share this handler and differ by tag. The range checks keep the scroll within the
  // pages, and the lock is taken only when a scroll really starts.
  if (arrow->getTag() == kTagLeftArrow && currentWorld_ > 0) {
    pageView_->scrollToPage(currentWorld_ - 1);
    arrowsMayTurn_ = false;
  } else if (arrow->getTag() == kTagRightArrow && currentWorld_ + 1 < worldCount_) {
    pageView_->scrollToPage(currentWorld_ + 1);
    arrowsMayTurn_ = false;
  }
}

void SelectLevelScreen::updateCheckArrow(float) {
  // Checked once a second, this frees the arrows at the first and last world even when no change
  // of page came to lift the lock.
  if (currentWorld_ == 0 || currentWorld_ == worldCount_ - 1) arrowsMayTurn_ = true;
}

void SelectLevelScreen::update(float dt) {
  if (!canGoToLevel_) {
    timeSinceChoice_ += dt;
    return;
  }
  // The flag is cleared and the updates stopped before goToLevel, which destroys this screen, so
  // one choice is carried out once.
  canGoToLevel_ = false;
  unscheduleUpdate();
  goToLevel(levelNeedToGo_);
}

void SelectLevelScreen::goToLevel(int level) {
  if (s_Instance != this) return;
  SoundManager::shareInstance()->playSoundEffect(kSelectButtonSound);
  // The stage is stored before the next screen is built, since later screens such as the result
  // boards read it from these keys.
  selectStore().setInteger("CurrentWorld", currentWorld_);
  selectStore().setInteger("CurrentLevelInWorld", level);
  const bool firstStage = currentWorld_ == 0 && level == 0;
  // The very first stage leads to the story screen instead of the loading screen, and its wave
  // data is not loaded here.
  if (!firstStage) DataWareHouse::shareInstance()->loadDataWave(currentWorld_, level);
  // destroy leaves the object to the autorelease pool, so this method can still finish after it.
  // The next scene is built afterwards, and just the one that is needed.
  destroy();
  ScreenFlow::replaceScene(firstStage ? StoryLineScreen::scene() : LoadingScreen::scene(kScreenUpgrade),
                           kLeaveFade);
}

void SelectLevelScreen::callBackBackButton(engine::Ref*) { backToMenu(true); }

// Shared by the button, which clicks, and the back key, which is silent. The world needs no saving
// here because pageViewEvent has already stored it.
void SelectLevelScreen::backToMenu(bool withSound) {
  if (s_Instance != this) return;
  if (withSound) SoundManager::shareInstance()->playSoundEffect(kSelectButtonSound);
  destroy();
  ScreenFlow::replaceScene(MainMenuScreen::scene(), kBackFade);
}

void SelectLevelScreen::releaseResources() {
  // The listener's call-back holds a pointer to this screen, so it has to leave the dispatcher
  // before the object goes.
  engine::Director::instance().getEventDispatcher()->removeEventListener(keyListener_);
  // destroy has removed the children by now, so textures that only they were using can be trimmed.
  purgeTextureCache();
  Native::gcMemory();
}
