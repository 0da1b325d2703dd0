/*
 * Builds a page view with one picture per page, a back button and two arrows, and keeps one page
 * number in step between them. A swipe reaches pageViewEvent, which takes the number from the page
 * view and shows or hides the arrows; an arrow tap changes the number first and then scrolls the
 * view to it. The back button and the back key both end in backToMenu, which gives the screen up
 * and fades to the main menu.
 */
#include "screens/HelpScreen.h"

#include <string>

#include "app/SoundManager.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/sprite.h"
#include "screens/MainMenuScreen.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenResources.h"

namespace {

constexpr const char* kSheet = "selectLevelBatchNode_1.plist";

// Builds a button from three frames of a loaded sheet. The result is checked by the callers, which
// go on without a button that could not be made.
engine::MenuItemSprite* frameItem(const char* normal, const char* pressed, const char* disabled,
                                  engine::MenuItem::Callback callback) {
  return engine::MenuItemSprite::create(
      engine::Sprite::createWithSpriteFrameName(normal), engine::Sprite::createWithSpriteFrameName(pressed),
      engine::Sprite::createWithSpriteFrameName(disabled), std::move(callback));
}

}  // namespace

// The sheet is added here, before init, because the buttons built there look their frames up by
// name.
HelpScreen::HelpScreen() { addSpriteSheets({kSheet}); }

bool HelpScreen::init() {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  SoundManager::shareInstance()->playMusicHelp();

  keyListener_ = engine::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](int key, engine::Event*) {
    if (key == engine::kKeyBack) backToMenu();
  };
  currentPage_ = 0;
  pageCount_ = kPageCount;

  menu_ = engine::Menu::create();
  menu_->setPosition(0, 0);
  addChild(menu_, 6);
  if (auto* back = frameItem("back button.png", "back button press.png", "back button.png",
                             [this](engine::Ref* sender) { callBackBackButton(sender); })) {
    // At 0.6 of its own size from the corner, a centred button 100 wide has its middle at 60 and
    // leaves a gap of 10 to the edge.
    const engine::Size size = back->getContentSize();
    back->setPosition(0.6f * size.width, 0.6f * size.height);
    menu_->addChild(back);
  }

  pageView_ = engine::PageView::create(winSize_);
  pageView_->setPosition(0, 0);
  addChild(pageView_);
  // The index gives both the tag and the file name, from "tutorial 00.jpg" to "tutorial 03.jpg". A
  // page is added even when its picture is missing, so page indices still match pageCount_.
  for (int i = 0; i < pageCount_; ++i) {
    auto* page = engine::Layer::create();
    page->setContentSize(winSize_);
    page->setTag(i);
    if (auto* picture = engine::Sprite::create("tutorial 0" + std::to_string(i) + ".jpg")) {
      picture->setPosition(winSize_.width / 2, winSize_.height / 2);
      page->addChild(picture);
    }
    pageView_->addPage(page);
  }

  // Claims every touch so nothing under the pages reacts; the pages and the
  // menu have their own listeners in front of it.
  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  pageView_->addEventListener(
      [this](engine::Ref* sender, engine::PageView::EventType type) { pageViewEvent(sender, type); });

  // Both arrows share this handler, which tells them apart by the tags set below.
  auto arrows = [this](engine::Ref* sender) { clickArrows(sender); };
  leftArrow_ = frameItem("arrow 01.png", "arrow 01_02.png", "arrow 01.png", arrows);
  rightArrow_ = frameItem("arrow 02.png", "arrow 02_02.png", "arrow 02.png", arrows);
  if (leftArrow_) {
    leftArrow_->setTag(kTagLeftArrow);
    leftArrow_->setPosition(0.6f * leftArrow_->getContentSize().width, winSize_.height / 2);
    menu_->addChild(leftArrow_);
  }
  if (rightArrow_) {
    rightArrow_->setTag(kTagRightArrow);
    rightArrow_->setPosition(winSize_.width - 0.6f * rightArrow_->getContentSize().width,
                             winSize_.height / 2);
    menu_->addChild(rightArrow_);
  }
  pageView_->scrollToPage(0);
  return true;
}

void HelpScreen::onEnter() {
  Layer::onEnter();
  auto* dispatcher = engine::Director::instance().getEventDispatcher();
  // onEnter can run again for the same screen, so a listener that is already registered is not
  // added a second time.
  if (!keyListener_->isRegistered()) dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
  if (!touchListener_->isRegistered())
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void HelpScreen::pageViewEvent(engine::Ref*, engine::PageView::EventType type) {
  if (type != engine::PageView::EventType::Turning) return;
  // The page view has the last word: after a swipe its index replaces the stored one. On page 0
  // the left arrow disappears, and on page 3 of 4 the right one does, since 3 + 1 equals
  // pageCount_.
  currentPage_ = pageView_->getCurPageIndex();
  if (leftArrow_) leftArrow_->setVisible(currentPage_ != 0);
  if (rightArrow_) rightArrow_->setVisible(currentPage_ + 1 != pageCount_);
}

void HelpScreen::clickArrows(engine::Ref* sender) {
  auto* arrow = dynamic_cast<engine::Node*>(sender);
  if (!arrow) return;
  // The bounds are checked here as well as through the arrows' visibility, so the number stays
  // within 0 to pageCount_ - 1. On page 3 a right tap fails 3 + 1 < 4 and nothing scrolls.
  if (arrow->getTag() == kTagLeftArrow && currentPage_ >= 1) {
    pageView_->scrollToPage(--currentPage_);
  } else if (arrow->getTag() == kTagRightArrow && currentPage_ + 1 < pageCount_) {
    pageView_->scrollToPage(++currentPage_);
  }
}

void HelpScreen::callBackBackButton(engine::Ref*) { backToMenu(); }

void HelpScreen::backToMenu() {
  // A second tap or key during the fade finds the screen gone.
  if (s_Instance != this) return;
  destroy();
  ScreenFlow::replaceScene(MainMenuScreen::scene(), kFadeToMenu);
}

void HelpScreen::releaseResources() {
  auto* dispatcher = engine::Director::instance().getEventDispatcher();
  // Both listeners hold lambdas, and the key one captures this screen, so they are taken off the
  // dispatcher when the screen is given up.
  dispatcher->removeEventListener(keyListener_);
  dispatcher->removeEventListener(touchListener_);
  removeSpriteSheets({kSheet});
  purgeTextureCache();
}
