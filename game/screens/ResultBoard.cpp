/*
 * Builds the common part of a result board and runs the chain that reveals its stars and figures.
 * A concrete board calls initBoard first: it makes board_ and menu_, then the rows and stars as
 * children of the board, so addButton and dropIn have to come after it. showStar then calls itself
 * through its actions until starsShown_ reaches starsToShow_, and hands on to the bonus label and
 * the count of collected cash. Both buttons leave through leaveBattleFor, which ends the board and
 * the battle before the next scene is built.
 */
#include "screens/ResultBoard.h"

#include "app/NumberRunAction.h"
#include "app/SoundManager.h"
#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "screens/LoadingScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/PauseScreen.h"
#include "screens/ScreenFlow.h"

namespace {

constexpr const char* kResultFont = "fontKomica_55.fnt";

engine::Sprite* resultFrame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

}  // namespace

void ResultBoard::updateSpecificLabel(engine::LabelBMFont* label, const std::string& format, int from,
                                      int to) {
  // buildRows leaves a member null when its label could not be made, so a null label is accepted
  // here.
  if (!label || from > to) return;
  if (from == to) {
    char text[64];
    // The string is used as a printf format, so one that NumberRunAction does not accept for an
    // integer gives way to a plain "%i".
    std::snprintf(text, sizeof text, NumberRunAction::isSafeIntegerFormat(format) ? format.c_str() : "%i",
                  from);
    label->setString(text);
    return;
  }
  label->runAction(
      NumberRunAction::create(kCountSeconds, format, static_cast<float>(from), static_cast<float>(to)));
}

void ResultBoard::updateSpecificLabel(engine::LabelBMFont* label, const std::string& format, int value) {
  updateSpecificLabel(label, format, value, value);
}

// World and level count from 0, and a store without the key gives 0, the first one.
// SelectLevelScreen writes both keys when a level is chosen.
int ResultBoard::currentWorld() { return engine::KeyValueStore::instance().getInteger("CurrentWorld", 0); }

int ResultBoard::currentLevel() {
  return engine::KeyValueStore::instance().getInteger("CurrentLevelInWorld", 0);
}

bool ResultBoard::initBoard(const char* boardPicture, const char* sound) {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  SoundManager::shareInstance()->playSoundEffect(sound);
  addChild(engine::LayerColor::create({0, 0, 0, 150}), 0);
  board_ = resultFrame(boardPicture);
  // An empty sprite takes the place of a missing picture, because the menu, rows and stars are
  // added to board_ without a check.
  if (!board_) board_ = engine::Sprite::create();
  const engine::Size size = board_->getContentSize();
  // The board waits out of sight for dropIn. With a height of 500 its centre is 300 above the
  // window's top edge, so its lower edge is still 50 above it.
  board_->setPosition(winSize_.width / 2, winSize_.height + 0.6f * size.height);
  addChild(board_, kZBoard);
  menu_ = engine::Menu::create();
  menu_->setPosition(0, 0);
  board_->addChild(menu_, kZBoard);
  buildRows();
  buildStars();
  return true;
}

// Each row is laid out around a plus sign at plusX, which is created even where it stays hidden
// because its width sets the columns. On a board 1000 wide plusX is 470.03 and the gap about 4; a
// plus 20 wide then puts the caption's right edge near 456 and the value's left edge near 484.
void ResultBoard::buildRows() {
  const engine::Size bs = board_->getContentSize();
  const engine::Vec2 centre{bs.width / 2, bs.height / 2};
  const float gap = 0.003996f * bs.width;
  const float plusX = centre.x - 0.02997f * bs.width;
  struct Row {
    float y;
    bool plusShown;
    const char* caption;
    // Address of the member that receives the row's label, so one loop can fill four members.
    engine::LabelBMFont** value;
  };
  const Row rows[] = {
      {0.074281f * bs.height, true, "Bonus : ", &bonusValue_},
      {-0.007186f * bs.height, true, "Collect : ", &collectValue_},
      {-0.08386f * bs.height, false, "Total : ", &totalValue_},
      {-0.201267f * bs.height + 20, false, nullptr, &gateValue_},
  };
  for (const Row& row : rows) {
    const float y = centre.y + row.y;
    auto* plus = engine::LabelBMFont::create("+", kResultFont);
    if (!plus) continue;
    plus->setPosition(plusX, y);
    plus->setVisible(row.plusShown);
    board_->addChild(plus);
    const float plusLeft = plusX - plus->getContentSize().width / 2;
    const float plusRight = plusX + plus->getContentSize().width / 2;
    if (row.caption) {
      if (auto* caption = engine::LabelBMFont::create(row.caption, kResultFont)) {
        caption->setAnchorPoint({1, 0.5f});
        caption->setPosition(plusLeft - gap, y);
        board_->addChild(caption);
      }
      if (auto* value = engine::LabelBMFont::create("0", kResultFont)) {
        value->setAnchorPoint({0, 0.5f});
        value->setPosition(plusRight + gap, y);
        board_->addChild(value);
        *row.value = value;
      }
    } else {
      // The gate row has a fence picture instead of a caption, and its percentage starts at the
      // plus sign's left edge, not to the right of it.
      if (auto* fence = resultFrame("icon fence common.png")) {
        fence->setPosition(plusLeft - 8 * gap - fence->getContentSize().width / 2, y);
        board_->addChild(fence);
      }
      if (auto* value = engine::LabelBMFont::create("0 %", kResultFont)) {
        value->setAnchorPoint({0, 0.6f});
        value->setPosition(plusLeft, y);
        board_->addChild(value);
        *row.value = value;
      }
    }
  }
  // One icon for each of the three cash rows, at heights close to theirs (0.079073 against
  // 0.074281 for the bonus). The gate row is a percentage and gets none.
  for (float y : {0.079073f, -0.002394f, -0.081464f}) {
    if (auto* money = resultFrame("money icon big.png")) {
      money->setPosition(centre.x + 0.27f * bs.width, centre.y + y * bs.height);
      board_->addChild(money);
    }
  }
}

// Each gold star lies on the same spot as its grey one and is added after it, so it covers the
// grey star once showStar makes it visible. The middle pair sits a little higher than the outer
// two.
void ResultBoard::buildStars() {
  const engine::Size bs = board_->getContentSize();
  const engine::Vec2 centre{bs.width / 2, bs.height / 2};
  const engine::Vec2 places[3] = {
      {-0.21f * bs.width, 0.21f * bs.height}, {0, 0.254f * bs.height}, {0.21f * bs.width, 0.21f * bs.height}};
  const char* grey[3] = {"gray_star_00.png", "gray_star_01.png", "gray_star_02.png"};
  const char* gold[3] = {"star_00.png", "star_01.png", "star_02.png"};
  for (int i = 0; i < 3; ++i) {
    greyStars_[i] = resultFrame(grey[i]);
    goldStars_[i] = resultFrame(gold[i]);
    for (engine::Sprite* star : {greyStars_[i], goldStars_[i]}) {
      if (!star) continue;
      star->setPosition(centre + places[i]);
      board_->addChild(star);
    }
    if (goldStars_[i]) goldStars_[i]->setVisible(false);
  }
  starsShown_ = 0;
}

// The fractions are measured from the board's centre: x = 0.25 on a board 800 wide gives 400 + 200
// = 600. The result is null when the item could not be made, so callers must check it.
engine::MenuItemSprite* ResultBoard::addButton(const char* normal, const char* pressed, float x, float y,
                                               std::function<void(engine::Ref*)> handler) {
  auto* item = engine::MenuItemSprite::create(resultFrame(normal), resultFrame(pressed), std::move(handler));
  if (!item) return nullptr;
  const engine::Size bs = board_->getContentSize();
  item->setPosition(bs.width / 2 + x * bs.width, bs.height / 2 + y * bs.height);
  menu_->addChild(item);
  return item;
}

void ResultBoard::dropIn(std::function<void()> then) {
  auto* move = engine::EaseElasticInOut::create(
      engine::MoveTo::create(kDropSeconds, {winSize_.width / 2, winSize_.height / 2}), kDropElasticPeriod);
  if (then)
    board_->runAction(engine::Sequence::create(move, engine::CallFunc::create(std::move(then))));
  else
    board_->runAction(move);
}

// The live check comes first because a second tap must not destroy or replace anything again. The
// scene is passed as a function so that it is built only after the old screens are gone.
void ResultBoard::leaveBattleFor(const std::function<engine::Scene*()>& makeScene) {
  if (!isLive()) return;
  destroyBoard();
  if (auto* pause = PauseScreen::getInstance()) pause->destroy();
  if (auto* battle = MainGameScreen::getInstance()) battle->destroy();
  ScreenFlow::replaceScene(makeScene(), kLeaveFade);
}

void ResultBoard::callBackHomeButton(engine::Ref*) {
  leaveBattleFor([] { return MainMenuScreen::scene(); });
}

// The stored world and level are not touched here, so the upgrade screen reached through the
// loading screen is for the same stage.
void ResultBoard::callBackRetryButton(engine::Ref*) {
  leaveBattleFor([] { return LoadingScreen::scene(kScreenUpgrade); });
}

void ResultBoard::showStar(engine::Node*) {
  // With starsToShow_ = 2 the first call shows star 0, the second star 1, and the third goes on to
  // the bonus label. The value must not exceed 3, the size of goldStars_.
  if (starsShown_ < starsToShow_) {
    engine::Sprite* star = goldStars_[starsShown_++];
    if (!star) return;
    star->setScale(0.1f);
    star->setVisible(true);
    // Turn and growth run side by side for half a second; the call at the end of the inner
    // sequence starts the next star.
    star->runAction(engine::Spawn::create(
        engine::RotateBy::create(kStarSeconds, -360),
        engine::Sequence::create(engine::ScaleTo::create(kStarSeconds, 1.0f),
                                 engine::CallFuncN::create([this](engine::Node* node) { showStar(node); }))));
    if (auto* burst = engine::ParticleSystem::create("starExplosion.plist")) {
      const engine::Size size = star->getContentSize();
      const engine::Vec2 p = star->convertToWorldSpace(star->getPosition());
      burst->setPosition(p.x - 0.15f * size.width, p.y - 0.15f * size.height);
      addChild(burst, kZBoard);
    }
    return;
  }
  if (!bonusValue_) return;
  // The order matters: the label is made visible, then scaled to full size in a tenth of a second,
  // and then the collected cash starts to count.
  bonusValue_->runAction(engine::Sequence::create(
      engine::CallFuncN::create([this](engine::Node* node) { callBackScaleNext2(node); }),
      engine::ScaleTo::create(0.1f, 1.0f),
      engine::CallFuncN::create([this](engine::Node* node) { callBackScaleNext(node); })));
}

void ResultBoard::callBackScaleNext2(engine::Node* sender) {
  if (sender) sender->setVisible(true);
}

void ResultBoard::callBackScaleNext(engine::Node*) {
  // With nothing collected both ends are 0, so the label is set at once instead of counting.
  updateSpecificLabel(collectValue_, "%i", 0, DataUser::shareInstance()->getMoneyCollect());
}
