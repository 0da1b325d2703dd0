/*
 * Shows credits that climb over a board and start again from the bottom. init() builds the scroll
 * view around contentLayer_, buildLines() fills that layer from the plist and measures
 * totalHeight_, and update() then moves the layer and wraps it by that height. The touch listener
 * shares touched_ with update(), which stands still while a finger is down. The listeners are
 * created in init(), registered in onEnter() and removed in releaseResources().
 */
#include "screens/AboutScreen.h"

#include <string>

#include "app/Native.h"
#include "app/SoundManager.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/plist.h"
#include "engine/sprite.h"
#include "screens/MainMenuScreen.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenResources.h"
#include "ui/MyScrollView.h"

namespace {

constexpr const char* kCreditsFile = "aboutInfo.plist";

// The font of a credits line by its type; null skips the line.
const char* fontOfLineType(int type) {
  switch (type) {
    case 1:
      return "fontOrange_60.fnt";
    case 2:
    case 3:
    case 4:
      return "fontBlue_70.fnt";
    default:
      return nullptr;
  }
}

}  // namespace

bool AboutScreen::init() {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  SoundManager::shareInstance()->playMusicAbout();
  keyListener_ = engine::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](int key, engine::Event*) {
    if (key == engine::kKeyBack) backToMenu();
  };

  const engine::Vec2 centre{winSize_.width / 2, winSize_.height / 2};
  if (auto* background = engine::Sprite::create("backgrondmainmenu.jpg")) {
    background->setPosition(centre);
    addChild(background);
  }
  addChild(engine::LayerColor::create({0, 0, 0, 150}), 0);
  if (auto* title = engine::Sprite::create("aboutTittle.png")) {
    title->setPosition(winSize_.width / 2, winSize_.height - title->getContentSize().height / 2);
    addChild(title, 6);
  }
  // Used for the view when the board picture is missing; otherwise the picture's unscaled size
  // replaces it.
  engine::Size boardSize{0.8f * winSize_.width, 0.6f * winSize_.height};
  if (auto* board = engine::Sprite::create("about board.png")) {
    board->setScaleX(1.2f);
    board->setPosition(centre);
    addChild(board);
    boardSize = board->getContentSize();
  }

  const engine::Size viewSize{boardSize.width, 0.8f * boardSize.height};
  contentLayer_ = engine::Layer::create();
  contentLayer_->setContentSize(viewSize);
  // The content layer is only as large as the view, although the lines are placed far below its
  // lower edge; clipping hides what lies outside.
  scrollView_ = MyScrollView::create(viewSize, contentLayer_);
  scrollView_->setDirection(engine::ScrollView::Direction::Vertical);
  scrollView_->setClippingToBounds(true);
  scrollView_->setPosition(centre.x - viewSize.width / 2, centre.y - viewSize.height / 2);
  addChild(scrollView_, 6);
  buildLines(viewSize.height);

  touched_ = false;
  scheduleUpdate();
  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchListener_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    touched_ = true;
    // A finger put down stops a running fling at once.
    scrollView_->unscheduleScrolling();
    // Only a touch claimed here gets its ended or cancelled event, and those are what clear
    // touched_.
    return true;
  };
  touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) { touched_ = false; };
  // Needed beside onTouchEnded: a touch taken away by the system would otherwise leave the credits
  // standing still.
  touchListener_->onTouchCancelled = [this](engine::Touch*, engine::Event*) { touched_ = false; };

  auto* menu = engine::Menu::create();
  menu->setPosition(0, 0);
  addChild(menu, 6);
  if (auto* back = engine::MenuItemSprite::create(
          engine::Sprite::create("back button.png"), engine::Sprite::create("back button press.png"),
          engine::Sprite::create("back button.png"),
          [this](engine::Ref* sender) { callBackBackButton(sender); })) {
    const engine::Size size = back->getContentSize();
    back->setPosition(0.6f * size.width, 0.6f * size.height);
    menu->addChild(back);
  }

  // Puts the first line just below the view: in a view 400 high it sits at 320 in the layer, and
  // lowering the layer from 0 by 360 brings it to -40.
  contentLayer_->setPositionY(contentLayer_->getPositionY() - 0.9f * viewSize.height);
  return true;
}

void AboutScreen::buildLines(float viewHeight) {
  const engine::Value credits = engine::loadPlist(kCreditsFile);
  const engine::ValueMap& root = credits.asMap();
  lineCount_ = static_cast<int>(root.size());
  const float step = kLineStep * winSize_.height;
  float y = 0.8f * viewHeight;
  totalHeight_ = 0;
  for (int k = 0; k < lineCount_; ++k) {
    const engine::Value& line = credits["Line " + std::to_string(k)];
    const int type = line["type"].asInt(0);
    if (const char* font = fontOfLineType(type)) {
      std::string text = line["text"].asString();
      // Type 4 is the line that ends with the application's version.
      if (type == 4) text += Native::getVersionName();
      if (auto* label = engine::LabelBMFont::create(text, font)) {
        label->setPosition(contentLayer_->getContentSize().width / 2, y);
        contentLayer_->addChild(label);
      }
    }
    // Outside the font test, so a line of another type still takes up its space and works as a
    // blank line.
    y -= step;
    totalHeight_ += step;
  }
  // One step more than there are lines. With the layer raised by totalHeight_, the last line
  // stands two steps above 0.8 of the view height.
  totalHeight_ += step;
}

void AboutScreen::onEnter() {
  Layer::onEnter();
  auto* dispatcher = engine::Director::instance().getEventDispatcher();
  // onEnter() can run more than once for the same screen, so a listener is added only while it is
  // not registered.
  if (!keyListener_->isRegistered()) dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
  // Ahead of the scroll view and without swallowing: the credits learn of
  // every finger while the view still drags them.
  if (!touchListener_->isRegistered()) dispatcher->addEventListenerWithFixedPriority(touchListener_, -1);
}

// Climbs by a fixed amount per frame, not by elapsed time. During a fling the climb pauses, but
// both limits still hold: past totalHeight_ the layer returns to the bottom, and dragged below
// -0.9 of its height it is put back there and the fling ends.
void AboutScreen::update(float) {
  if (touched_) return;
  if (!scrollView_->getIsStillScrolling())
    contentLayer_->setPositionY(contentLayer_->getPositionY() + kClimbPerFrame);
  const float y = contentLayer_->getPositionY();
  const float height = contentLayer_->getContentSize().height;
  if (y > totalHeight_) {
    contentLayer_->setPositionY(-height);
  } else if (y + 0.9f * height < 0) {
    contentLayer_->setPositionY(-0.9f * height);
    scrollView_->unscheduleScrolling();
  }
}

void AboutScreen::callBackBackButton(engine::Ref*) { backToMenu(); }

void AboutScreen::backToMenu() {
  // The key and the button both lead here; once this is no longer the current instance, a further
  // call does nothing.
  if (s_Instance != this) return;
  destroy();
  ScreenFlow::replaceScene(MainMenuScreen::scene(), kFadeToMenu);
}

void AboutScreen::releaseResources() {
  auto* dispatcher = engine::Director::instance().getEventDispatcher();
  dispatcher->removeEventListener(keyListener_);
  // A fixed-priority listener is not tied to a node's life, and its callbacks hold a bare pointer
  // to this screen, so it has to be removed by hand.
  dispatcher->removeEventListener(touchListener_);
  purgeTextureCache();
}
