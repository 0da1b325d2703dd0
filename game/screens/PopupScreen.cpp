/*
 * Shows a message on a board that drops in over a dimmed window and passes the answer to a
 * delegate. shareInstance stores the message, init builds the label, the three buttons and the
 * touch listener, and onEnter registers the listener and starts the drop. Three buttons are always
 * requested, and setNumOfButtons chooses between OK alone and the yes and no pair. The popup does
 * not close itself on an answer; that is up to the delegate.
 */
#include "screens/PopupScreen.h"

#include "app/SoundManager.h"
#include "engine/actions.h"
#include "engine/event_dispatcher.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "screens/PopupScreenDelegate.h"

namespace {

constexpr const char* kPopupButtonSound = "button_6.wav";
constexpr const char* kBoardPicture = "exit board.png";
constexpr const char* kFont = "fontOrange_65.fnt";
constexpr uint8_t kDimAlpha = 150;
constexpr int kZOnBoard = 6;
constexpr int kZTitle = 9;
constexpr float kElasticPeriod = 0.5f;

// On a board 400 high, a single line of text sits 80 above the centre and the buttons 40 below it.
// Longer text sits 40 above, with the buttons moved down to 80 below to make room.
struct ButtonLayout {
  float message, yesNo, ok;  // heights, fractions of the board's height from its centre
};
constexpr ButtonLayout kSeveralLines{0.1f, -0.2f, -0.2f};
constexpr ButtonLayout kOneLine{0.2f, -0.1f, -0.1f};
constexpr float kYesNoSide = 0.2f;  // fraction of the board's width from its centre
constexpr float kTitleHeight = 0.1f;
constexpr float kWrapWidth = 0.8f;

}  // namespace

PopupScreen* PopupScreen::shareInstance(const char* message) {
  // init creates the label from message_, so the text must be set before init runs. A null message
  // becomes an empty one.
  return buildInstance([message](PopupScreen& popup) { popup.message_ = message ? message : ""; });
}

engine::Scene* PopupScreen::scene(const char* message) { return wrap(shareInstance(message)); }

PopupScreen::~PopupScreen() = default;

bool PopupScreen::init() {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  addChild(engine::LayerColor::create({0, 0, 0, kDimAlpha}, winSize_.width, winSize_.height), 0);

  board_ = engine::Sprite::create(kBoardPicture);
  if (!board_) board_ = engine::Sprite::create();
  const engine::Size board = board_->getContentSize();
  // Starts out of sight: with a window 800 high and a board 400 high, the centre is at 1040 and
  // the lower edge at 840.
  board_->setPosition(winSize_.width / 2, winSize_.height + 0.6f * board.height);
  addChild(board_, kZOnBoard, kTagBoard);

  messageLabel_ =
      engine::LabelBMFont::create(message_, kFont, kWrapWidth * board.width, engine::TextHAlignment::Center);
  messageLabel_->setAnchorPoint({0.5f, 0.5f});
  board_->addChild(messageLabel_, kZOnBoard, kTagMessage);

  // OK is built with yes set to false, so a popup with one button answers through popUpNoButton.
  okButton_ = makeButton("ok button popup 01.png", "ok button popup 02.png", kTagOk, false);
  yesButton_ = makeButton("yes button 01.png", "yes button 02.png", kTagYes, true);
  noButton_ = makeButton("no button 01.png", "no button 02.png", kTagNo, false);
  auto* menu = engine::Menu::create();
  for (engine::MenuItem* item : {okButton_, yesButton_, noButton_})
    if (item) menu->addChild(item);
  // Item positions are offsets from the board's centre.
  menu->setPosition(board.width / 2, board.height / 2);
  board_->addChild(menu, kZOnBoard);

  layoutForLines(messageLabel_->getLineCount());
  // Yes and no is the default; a popup that only informs has to ask for one button afterwards.
  setNumOfButtons(2);

  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(true);
  // Claiming every touch, together with swallowing, keeps touches from reaching what lies beneath
  // the popup.
  touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  return true;
}

engine::MenuItem* PopupScreen::makeButton(const char* normal, const char* pressed, int tag, bool yes) {
  auto* item = engine::MenuItemImage::create(normal, pressed, [this, yes](engine::Ref* sender) {
    if (yes)
      callBackYesButton(sender);
    else
      callBackNoButton(sender);
  });
  if (item) item->setTag(tag);
  return item;
}

// The label is placed from the board's lower-left corner, but the buttons from its centre, because
// their menu stands there.
void PopupScreen::layoutForLines(int lines) {
  const engine::Size board = board_->getContentSize();
  const ButtonLayout& layout = lines > 1 ? kSeveralLines : kOneLine;
  messageLabel_->setPosition(board.width / 2, board.height / 2 + layout.message * board.height);
  if (yesButton_) yesButton_->setPosition(-kYesNoSide * board.width, layout.yesNo * board.height);
  if (noButton_) noButton_->setPosition(kYesNoSide * board.width, layout.yesNo * board.height);
  if (okButton_) okButton_->setPosition(0, layout.ok * board.height);
}

void PopupScreen::onEnter() {
  Layer::onEnter();
  auto* dispatcher = engine::Director::instance().getEventDispatcher();
  // The layer can be entered more than once, and the listener must not be registered twice.
  if (!touchListener_->isRegistered())
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
  // Ends a drop left over from an earlier entry, so that two moves do not pull at the board
  // together.
  board_->stopAllActions();
  const engine::Vec2 centre(winSize_.width / 2, winSize_.height / 2);
  board_->runAction(
      engine::EaseElasticInOut::create(engine::MoveTo::create(kDropTime, centre), kElasticPeriod));
}

void PopupScreen::onExit() {
  engine::Director::instance().getEventDispatcher()->removeEventListener(touchListener_);
  Layer::onExit();
}

// Buttons are hidden, not removed, so the count can be changed at any time. Values other than 1
// and 2 change nothing.
void PopupScreen::setNumOfButtons(int count) {
  if (count != 1 && count != 2) return;
  if (okButton_) okButton_->setVisible(count == 1);
  if (yesButton_) yesButton_->setVisible(count == 2);
  if (noButton_) noButton_->setVisible(count == 2);
}

// Shows a node in place of the text, which stays hidden from then on. The node's own position is
// overwritten: on a board 400 high it goes to 240. A null node leaves the message visible.
void PopupScreen::addSpriteTitile(engine::Node* node) {
  if (!node) return;
  messageLabel_->setVisible(false);
  const engine::Size board = board_->getContentSize();
  node->setPosition(board.width / 2, board.height / 2 + kTitleHeight * board.height);
  board_->addChild(node, kZTitle);
}

void PopupScreen::callBackYesButton(engine::Ref*) {
  SoundManager::shareInstance()->playSoundEffect(kPopupButtonSound);
  // Without a delegate a click only makes its sound. The call comes last, so nothing here uses the
  // popup after the delegate has acted.
  if (delegate_) delegate_->popUpYesButton();
}

void PopupScreen::callBackNoButton(engine::Ref*) {
  SoundManager::shareInstance()->playSoundEffect(kPopupButtonSound);
  if (delegate_) delegate_->popUpNoButton();
}

// onExit removes the same listener; this covers a popup released while it is still registered.
void PopupScreen::releaseResources() {
  engine::Director::instance().getEventDispatcher()->removeEventListener(touchListener_);
}
