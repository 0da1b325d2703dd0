// The upgrade screen's weapon boards, the gate board and the two panels.
#include <algorithm>
#include <string>

#include "app/SoundManager.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "engine/actions.h"
#include "engine/clipping_node.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "screens/UpgradeScreen.h"
#include "ui/Picture.h"

namespace {

constexpr const char* kBoardsFont = "fontStroke_44.fnt";
constexpr const char* kSmallFont = "fontStroke_25.fnt";
// The panels' text: captions from here, their values from there (of the width).
constexpr float kTextColumn = 0.5f;
// Bars begin 12 units left of this column. On a panel 600 wide, captions start at 300, the stars
// at 432 and a bar at 420.
constexpr float kValueColumn = 0.72f;

// The picture at `wanted` scale, or smaller so that it stays inside `frame`.
float fitScale(const engine::Node* picture, const engine::Node* frame, float wanted) {
  // The 0.9 leaves a margin inside the frame. A 100 by 50 picture in a 120 by 120 frame with 2.0
  // wanted gives min(2.0, 1.08, 2.16) = 1.08. A picture without size keeps the wanted scale, which
  // avoids dividing by zero.
  const engine::Size p = picture->getContentSize(), f = frame->getContentSize();
  if (p.width <= 0 || p.height <= 0) return wanted;
  return std::min({wanted, 0.9f * f.width / p.width, 0.9f * f.height / p.height});
}

// A format with a single %i may be used as well: printf-style functions ignore surplus arguments,
// so the default b does no harm.
std::string formatted(const char* format, int a, int b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// Chooses between the two sets of board pictures. Whether a weapon uses ammunition is asked
// separately, through isWeaponHasAmmo().
bool isMelee(TypeOfWeapons weapon) { return weapon == KNIFE || weapon == CHAINSAW; }

engine::LabelBMFont* addLabel(engine::Node* parent, const std::string& text, engine::Vec2 position,
                              engine::Vec2 anchor = {0.5f, 0.5f}, const char* font = kBoardsFont) {
  auto* label = engine::LabelBMFont::create(text, font);
  if (!label) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent->addChild(label, 3);
  return label;
}

// `position` is the bar's left end, because of the anchor, and the bar fills from there to the
// right. `percentage` runs from 0 to 100. Returns null without a bar, which barMiddle() accepts.
engine::ProgressTimer* addBar(engine::Node* parent, engine::Vec2 position, float percentage) {
  auto* bar = engine::ProgressTimer::create(createPicture("barUpgrade.png"));
  if (!bar) return nullptr;
  bar->setType(engine::ProgressTimer::Type::Bar);
  bar->setMidpoint({0, 1});
  bar->setBarChangeRate({1, 0});
  bar->setAnchorPoint({0, 0.5f});
  bar->setPosition(position);
  bar->setPercentage(percentage);
  parent->addChild(bar, 2);
  return bar;
}

// A bar's figures stand on its middle; without a bar, where its middle would be.
float barMiddle(const engine::ProgressTimer* bar, float valueX) {
  // The bar's left end is valueX - 12, and half its width leads to the middle. With valueX 432 and
  // a bar 104 wide this gives 420 + 52 = 472, the same as the fallback without a bar.
  return valueX - 12 + (bar ? bar->getContentSize().width / 2 : 52.0f);
}

// The four stars of a panel: the first `lit` yellow, the rest grey.
void setStars(std::array<engine::Sprite*, 4>& stars, engine::Node* parent, engine::Vec2 first, int lit) {
  // `first` is a copy that moves along as stars are placed: from x 432 with stars 20 wide they
  // stand at 432, 453, 474 and 495. The old sprites are removed through the array, so a caller
  // that has emptied the parent must clear the array first, or stale pointers would be used here.
  for (int i = 0; i < 4; ++i) {
    if (stars[i]) stars[i]->removeFromParent();
    stars[i] = addPicture(parent, i < lit ? "yellow star upgrade.png" : "gray star upgrade.png", first);
    if (stars[i]) first.x += stars[i]->getContentSize().width * 1.05f;
  }
}

}  // namespace

// --- weapon boards ----------------------------------------------------------

bool UpgradeScreen::isWeaponAvailable(TypeOfWeapons weapon) const {
  // The stored level counts from 0, the unlock level from 1: a weapon that opens at level 3 is
  // available from a stored 2.
  return DataUser::shareInstance()->getCurUserLevel() + 1 >=
         DataWareHouse::shareInstance()->getLvLMcUnloclWeapon(weapon);
}

// Builds one complete picture of a board for one status. A menu item needs separate nodes for its
// states, so callers ask once for each. Level, stars and ammunition are read now and do not follow
// later changes; rebuildBoard() has to be called for that. The z order, from frame 1 up to level
// plate 7, puts the dark cover and padlock over weapon and stars. Returns null if the base picture
// is missing.
engine::Node* UpgradeScreen::createBoardLook(TypeOfWeapons weapon, StatusButton status) {
  DataUser* user = DataUser::shareInstance();
  const bool melee = isMelee(weapon);
  engine::Sprite* look =
      createPicture(melee ? "board weapon_highlight.png" : "board weapon_highlight 02.png");
  if (!look) return nullptr;
  const engine::Size size = look->getContentSize();
  const engine::Vec2 centre{size.width / 2, size.height / 2};
  addPicture(look, melee ? "small board weapon khung.png" : "small board weapon khung 2.png", centre, 1);
  const int level = user->getCurrentWeaponLevel(weapon);
  addPicture(look, GlobalObject::shareInstance()->getWeaponImage(weapon, level), centre, 2);
  for (int i = 0; i < 4; ++i) {
    engine::Sprite* star =
        addPicture(look, "small star.png", {size.width * (0.2f + 0.2f * i), 0.13f * size.height}, 3);
    // Level 0 shows one star and level 3 all four; the hidden ones still hold their places.
    if (star) star->setVisible(level >= i);
  }
  if (user->isWeaponHasAmmo(weapon)) {
    const int percent = user->getCurrentWeapomAmmoByRange(weapon);
    for (int i = 0; i < 6; ++i) {
      engine::Sprite* pip = addPicture(look, "bullet_show off 02.png",
                                       {0.9f * size.width, size.height * (0.17f + 0.13f * i)}, 3);
      // Integer division gives the thresholds 16, 33, 50, 66, 83 and 100 percent, filled from the
      // bottom up. A weapon at 50 percent shows three pips, and one below 16 shows none.
      if (pip) pip->setVisible(percent >= (100 * (i + 1)) / 6);
    }
  }
  if (status == STATUS_NORMAL) {
    engine::Sprite* highlight = addPicture(
        look, melee ? "small board weapon khung.png" : "small board weapon khung 2.png", centre, 4);
    if (highlight) {
      // showHighlight() finds the highlight by this tag and can switch it without rebuilding the
      // board. The other two states carry no such child.
      highlight->setTag(kTagHighlight);
      highlight->setColor({255, 230, 60});
      highlight->setScale(1.04f);
      highlight->setVisible(weapon == selectedWeapon_);
    }
  } else if (status == STATUS_SELECTED) {
    look->setScale(0.98f);
  } else {
    addPicture(look, "board weapon_black.png", centre, 5);
    addPicture(look, "lock_weapon.png", centre, 6);
    // The plate names the level still to be reached, so it is left out once the weapon is
    // available.
    if (!isWeaponAvailable(weapon)) {
      if (engine::Sprite* plate = addPicture(look, "thanh do level.png", {centre.x, 0.2f * size.height}, 7))
        addLabel(plate, formatted("Level %i", DataWareHouse::shareInstance()->getLvLMcUnloclWeapon(weapon)),
                 {plate->getContentSize().width / 2, plate->getContentSize().height / 2}, {0.5f, 0.5f},
                 "fontStroke_25.fnt");
    }
  }
  return look;
}

engine::MenuItemSprite* UpgradeScreen::createWeaponBoard(TypeOfWeapons weapon) {
  auto* board = engine::MenuItemSprite::create(
      createBoardLook(weapon, STATUS_NORMAL), createBoardLook(weapon, STATUS_SELECTED),
      createBoardLook(weapon, STATUS_DISABLED), [this](engine::Ref* s) { clickChooseWeapon(s); });
  if (!board) return nullptr;
  // clickChooseWeapon() reads the weapon back from this tag.
  board->setTag(weapon);
  // Anchored at the lower left corner, so buildBoards() can line boards up by adding their widths.
  board->setAnchorPoint({0, 0});
  // The unlock flash is drawn inside the board's mask.
  auto* clip = engine::ClippingNode::create(
      createPicture(isMelee(weapon) ? "small board weapon mask.png" : "small board weapon mask 2.png"));
  if (clip) {
    // Parts of the mask with an alpha of at most one half cut the flash away.
    clip->setAlphaThreshold(0.5f);
    clip->setTag(kTagClipping);
    const engine::Size size = board->getContentSize();
    if (engine::Node* stencil = clip->getStencil()) stencil->setPosition(size.width / 2, size.height / 2);
    // The clip hangs on the item itself, not on one of its looks, so it survives when
    // rebuildBoard() replaces the pictures.
    board->addChild(clip, 10);
  }
  return board;
}

// Places the first six weapons of kBoardOrder in the lower row and the rest in the upper one, so
// changing that order also moves boards between rows.
void UpgradeScreen::buildBoards() {
  lowerRow_ = engine::Menu::create();
  upperRow_ = engine::Menu::create();
  for (engine::Menu* row : {lowerRow_, upperRow_}) {
    row->setPosition(0, 0);
    addChild(row, 6);
  }
  float lowerX = 0.03f * winSize_.width;
  float upperX = 0.34f * winSize_.width;
  for (std::size_t i = 0; i < kBoardOrder.size(); ++i) {
    const TypeOfWeapons weapon = kBoardOrder[i];
    engine::MenuItemSprite* board = createWeaponBoard(weapon);
    // Stored even when null, which is why the other methods test the entry before using it. A
    // missing board takes no room in its row.
    boards_[weapon] = board;
    if (!board) continue;
    const bool lower = i < 6;
    // A reference to the row's own running position, so the addition below advances that row
    // alone.
    float& x = lower ? lowerX : upperX;
    board->setPosition(x, (lower ? 0.10f : 0.28f) * winSize_.height);
    x += board->getContentSize().width;
    (lower ? lowerRow_ : upperRow_)->addChild(board);
  }
}

// Swaps the three pictures and keeps the menu item, so its tag, position, click handler and clip
// remain valid.
void UpgradeScreen::rebuildBoard(TypeOfWeapons weapon) {
  engine::MenuItemSprite* board = boards_[weapon];
  if (!board) return;
  board->setNormalImage(createBoardLook(weapon, STATUS_NORMAL));
  board->setSelectedImage(createBoardLook(weapon, STATUS_SELECTED));
  board->setDisabledImage(createBoardLook(weapon, STATUS_DISABLED));
}

// A board beyond the player's level is disabled, which blocks its click and brings up the padlock
// look.
void UpgradeScreen::refreshBoardsEnabled() {
  for (TypeOfWeapons weapon : kBoardOrder)
    if (boards_[weapon]) boards_[weapon]->setEnabled(isWeaponAvailable(weapon));
}

// Lights one board and darkens the others. A negative value stands for the gate board, so
// clickFenceButton() passes -1.
void UpgradeScreen::showHighlight(int weapon) {
  for (TypeOfWeapons kind : kBoardOrder) {
    if (!boards_[kind]) continue;
    if (engine::Node* look = boards_[kind]->getNormalImage())
      if (engine::Node* highlight = look->getChildByTag(kTagHighlight)) highlight->setVisible(kind == weapon);
  }
  if (gateBoard_)
    if (engine::Node* look = gateBoard_->getNormalImage())
      if (engine::Node* highlight = look->getChildByTag(kTagHighlight)) highlight->setVisible(weapon < 0);
}

void UpgradeScreen::clickChooseWeapon(engine::Ref* sender) {
  auto* board = dynamic_cast<engine::Node*>(sender);
  // The tag becomes an enum value and an index into boards_, so anything outside 0 to kWeaponCount
  // - 1 is turned away first.
  if (!board || board->getTag() < 0 || board->getTag() >= kWeaponCount) return;
  SoundManager::shareInstance()->playSoundEffect("button_6.wav");
  // Must be set before the calls below, because they read the selection from this member.
  selectedWeapon_ = static_cast<TypeOfWeapons>(board->getTag());
  refreshWeaponPanel();
  rebuildBoard(selectedWeapon_);
  showWeaponPanel(true);
  refreshButtonLabels();
  refreshBoardsEnabled();
  showHighlight(selectedWeapon_);
}

// selectedWeapon_ is left as it is, so the weapon panel still describes the same weapon while
// hidden.
void UpgradeScreen::clickFenceButton(engine::Ref*) {
  SoundManager::shareInstance()->playSoundEffect("button_6.wav");
  showWeaponPanel(false);
  refreshBoardsEnabled();
  showHighlight(-1);
}

void UpgradeScreen::runUnlockCheck(TypeOfWeapons weapon) {
  DataUser* user = DataUser::shareInstance();
  // The effect flag makes the flash a one-time event for a weapon; later visits stop here.
  if (user->getWeaponUnlockedEffect(weapon) || !isWeaponAvailable(weapon)) return;
  // Both flags are set before the board is looked up, so the weapon counts as unlocked even if
  // there is no board to flash.
  user->setWeaponUnlockedEffect(weapon, true);
  user->setWeaponUnlocked(weapon, true);
  engine::MenuItemSprite* board = boards_[weapon];
  engine::Node* clip = board ? board->getChildByTag(kTagClipping) : nullptr;
  if (!clip) return;
  SoundManager::shareInstance()->playSoundEffect("upgrade.wav");
  const engine::Size size = board->getContentSize();
  engine::Size flashSize = size;
  // This sprite is created just to be measured and is not added to the screen. Without it the
  // flash takes the board's size.
  if (engine::Sprite* frame = createPicture("small board weapon khung.png"))
    flashSize = frame->getContentSize();
  auto* flash = engine::LayerColor::create({255, 255, 255, 255}, flashSize.width, flashSize.height);
  flash->setOpacity(0);
  clip->addChild(flash);
  flash->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(1.0f)));
  if (engine::Sprite* light = createPicture("effect light weapon.png")) {
    // The light starts left of the board and, after 0.8 seconds, travels twice the board's width:
    // on a board 150 wide from x -100 to 200. Its fades of 0.1 and 0.9 seconds fill the one-second
    // move exactly, and then it removes itself.
    light->setPosition(-100, size.height / 2);
    light->setVisible(false);
    light->setOpacity(0);
    clip->addChild(light);
    light->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.8f), engine::Show::create(),
        engine::Spawn::create(
            engine::MoveBy::create(1.0f, {2 * size.width, 0}),
            engine::Sequence::create(engine::FadeIn::create(0.1f), engine::FadeOut::create(0.9f))),
        engine::RemoveSelf::create()));
  }
}

// --- panels -------------------------------------------------------------------

void UpgradeScreen::buildWeaponPanel() {
  // The panel itself is made once; refreshWeaponPanel() replaces its contents.
  weaponPanel_ = createPicture("board weapon.png");
  if (!weaponPanel_) return;
  const engine::Size ps = weaponPanel_->getContentSize();
  weaponPanel_->setPosition(0.55f * ps.width, 0.67f * winSize_.height);
  addChild(weaponPanel_, 5);
  refreshWeaponPanel();
}

// Throws the panel's children away and builds them anew from DataUser. The member pointers to
// those children are stale from then on and must be cleared or reassigned here.
void UpgradeScreen::refreshWeaponPanel() {
  if (!weaponPanel_) return;
  weaponPanel_->removeAllChildren();
  // Needed before setStars(), which would otherwise call removeFromParent() on the sprites just
  // removed.
  powerStars_ = {};
  DataUser* user = DataUser::shareInstance();
  GlobalObject* global = GlobalObject::shareInstance();
  const engine::Size ps = weaponPanel_->getContentSize();
  const engine::Vec2 centre{ps.width / 2, ps.height / 2};
  const int level = user->getCurrentWeaponLevel(selectedWeapon_);
  const engine::Vec2 circleAt{centre.x - 0.25f * ps.width, centre.y};
  engine::Sprite* circle = addPicture(weaponPanel_, "circle.png", circleAt, 1);
  weaponPicture_ = addPicture(weaponPanel_, global->getWeaponImage(selectedWeapon_, level), circleAt, 2);
  if (weaponPicture_ && circle) weaponPicture_->setScale(fitScale(weaponPicture_, circle, 2.0f));
  weaponSmallCircle_ = nullptr;
  weaponPreview_ = nullptr;
  if (circle) {
    const engine::Size cs = circle->getContentSize();
    weaponSmallCircle_ =
        addPicture(weaponPanel_, "small circle.png",
                   {circleAt.x + 0.720087f * cs.width, circleAt.y + 0.251028f * cs.height}, 3);
    if (weaponSmallCircle_) {
      // The preview needs both a next picture and a level still to gain; the test also keeps level
      // + 1 from being asked for at the top level.
      const bool preview = global->isWeaponHasNext(selectedWeapon_) && level < kMaxLevel;
      weaponSmallCircle_->setVisible(preview);
      if (preview) {
        const engine::Size ss = weaponSmallCircle_->getContentSize();
        weaponPreview_ = addPicture(weaponSmallCircle_, global->getWeaponImage(selectedWeapon_, level + 1),
                                    {0.66f * ss.width, 0.5f * ss.height}, 1);
      }
    }
  }
  const float textX = kTextColumn * ps.width;
  const float valueX = kValueColumn * ps.width;
  weaponName_ =
      addLabel(weaponPanel_, global->getWeaponNames(selectedWeapon_), {textX, 0.8f * ps.height}, {0, 0.5f});
  addLabel(weaponPanel_, "POWER", {textX, 0.55f * ps.height}, {0, 0.5f}, kSmallFont);
  // Level 0 lights one star, so level 3 lights all four.
  setStars(powerStars_, weaponPanel_, {valueX, 0.55f * ps.height}, level + 1);
  addLabel(weaponPanel_, "AMMO", {textX, 0.3f * ps.height}, {0, 0.5f}, kSmallFont);
  // Stays null for a weapon without ammunition, whose "---" then stands where the middle of a bar
  // would be.
  ammoBar_ = nullptr;
  if (user->isWeaponHasAmmo(selectedWeapon_)) {
    const int ammo = user->getCurrentWeaponAmmo(selectedWeapon_);
    const int maximum = DataWareHouse::shareInstance()->getMaxAmmoWeapon(selectedWeapon_);
    ammoBar_ = addBar(weaponPanel_, {valueX - 12, 0.3f * ps.height},
                      static_cast<float>(user->getCurrentWeapomAmmoByRange(selectedWeapon_)));
    ammoValue_ = addLabel(weaponPanel_, formatted("%i/%i", ammo, maximum),
                          {barMiddle(ammoBar_, valueX), 0.3f * ps.height}, {0.5f, 0.5f}, kSmallFont);
  } else {
    ammoValue_ = addLabel(weaponPanel_, "---", {barMiddle(nullptr, valueX), 0.3f * ps.height}, {0.5f, 0.5f},
                          kSmallFont);
  }
}

// The scale also chooses the look: 1.0f is the normal one with a highlight, 0.98f the pressed one.
// The exact comparison further down works because refreshGate() passes the literal 1.0f.
engine::Node* UpgradeScreen::createGateBoardLook(float scale) {
  DataUser* user = DataUser::shareInstance();
  engine::Sprite* look = createPicture("board fence.png");
  if (!look) return nullptr;
  look->setScale(scale);
  const engine::Size size = look->getContentSize();
  const int gate = user->getCurGateBoodLevel();
  // Picture numbers start at 1 and gate levels at 0, so gate 0 uses "icon fence 01.png".
  addPicture(look, formatted("icon fence 0%i.png", gate + 1), {0.5f * size.width, 0.58f * size.height}, 1);
  for (int i = 0; i <= gate && i < 4; ++i)
    addPicture(look, "small star.png", {size.width * (0.2f + 0.2f * i), 0.13f * size.height}, 2);
  const int maximum = DataWareHouse::shareInstance()->getGateBlood(gate);
  addLabel(look, formatted("%i/%i", user->getCurGateBood(), maximum), {0.5f * size.width, 0.3f * size.height},
           {0.5f, 0.5f}, kSmallFont);
  if (scale == 1.0f)
    if (engine::Sprite* highlight =
            addPicture(look, "board fence.png", {size.width / 2, size.height / 2}, 4)) {
      highlight->setTag(kTagHighlight);
      highlight->setColor({255, 230, 60});
      // The highlight is a tinted copy of the whole board on top of it; at 90 of 255 opacity the
      // icon and figures still show through.
      highlight->setOpacity(90);
    }
  return look;
}

void UpgradeScreen::buildGatePanel() {
  gatePanel_ = createPicture("board weapon.png");
  if (gatePanel_) {
    gatePanel_->setPosition(0.55f * gatePanel_->getContentSize().width, 0.67f * winSize_.height);
    addChild(gatePanel_, 5);
  }
  // Must exist before refreshGate(), which adds the gate board to it without a null test. The menu
  // is made even when the panel picture is missing.
  gateMenu_ = engine::Menu::create();
  gateMenu_->setPosition(0, 0);
  addChild(gateMenu_, 6);
  refreshGate();
}

void UpgradeScreen::refreshGate() {
  DataUser* user = DataUser::shareInstance();
  // Shown full, whatever the last battle left.
  user->restoreBlood();
  // Read after restoreBlood(), so the board, the bar and the figures show the restored value.
  const int gate = user->getCurGateBoodLevel();
  const int blood = user->getCurGateBood();
  const int maximum = DataWareHouse::shareInstance()->getGateBlood(gate);

  // The whole menu item is replaced here, not just its pictures, so the old one has to leave the
  // menu or it would stay beneath the new one.
  if (gateBoard_) gateBoard_->removeFromParent();
  gateBoard_ = engine::MenuItemSprite::create(createGateBoardLook(1.0f), createGateBoardLook(0.98f),
                                              [this](engine::Ref* s) { clickFenceButton(s); });
  if (gateBoard_) {
    gateBoard_->setTag(kTagGateBoard);
    gateBoard_->setPosition(0.56f * gateBoard_->getContentSize().width, 0.36f * winSize_.height);
    gateMenu_->addChild(gateBoard_);
    // A new gate board comes with its highlight visible. While the weapon panel is open, the
    // highlight has to go back to the selected weapon.
    if (weaponPanel_ && weaponPanel_->isVisible()) showHighlight(selectedWeapon_);
  }

  if (!gatePanel_) return;
  gatePanel_->removeAllChildren();
  // As in refreshWeaponPanel(), the array must not keep sprites that were just removed when
  // setStars() runs.
  gateStars_ = {};
  const engine::Size ps = gatePanel_->getContentSize();
  const engine::Vec2 circleAt{ps.width / 2 - 0.25f * ps.width, ps.height / 2};
  engine::Sprite* circle = addPicture(gatePanel_, "circle.png", circleAt, 1);
  gatePicture_ = addPicture(gatePanel_, formatted("icon fence 0%i.png", gate + 1), circleAt, 2);
  if (gatePicture_ && circle) gatePicture_->setScale(fitScale(gatePicture_, circle, 2.0f));
  gatePreview_ = nullptr;
  gateSmallCircle_ = nullptr;
  if (circle) {
    const engine::Size cs = circle->getContentSize();
    gateSmallCircle_ = addPicture(gatePanel_, "small circle.png",
                                  {circleAt.x + 0.720087f * cs.width, circleAt.y + 0.251028f * cs.height}, 3);
    if (gateSmallCircle_) {
      gateSmallCircle_->setVisible(gate < kMaxLevel);
      // The preview shows the next gate: gate 0 displays picture 01 and previews 02. The test
      // keeps the number from running past the last level's picture.
      if (gate < kMaxLevel) {
        const engine::Size ss = gateSmallCircle_->getContentSize();
        gatePreview_ = addPicture(gateSmallCircle_, formatted("icon fence 0%i.png", gate + 2),
                                  {0.64f * ss.width, 0.5f * ss.height}, 1);
        if (gatePreview_) gatePreview_->setScale(0.6f);
      }
    }
  }
  const float textX = kTextColumn * ps.width;
  const float valueX = kValueColumn * ps.width;
  addLabel(gatePanel_, "GATE", {textX, 0.8f * ps.height}, {0, 0.5f});
  addLabel(gatePanel_, "POWER", {textX, 0.55f * ps.height}, {0, 0.5f}, kSmallFont);
  setStars(gateStars_, gatePanel_, {valueX, 0.55f * ps.height}, gate + 1);
  addLabel(gatePanel_, "HP", {textX, 0.3f * ps.height}, {0, 0.5f}, kSmallFont);
  // The test avoids dividing by zero, and 100.0f makes the division fractional: 250 of 500 gives
  // 50 percent.
  gateBloodBar_ =
      addBar(gatePanel_, {valueX - 12, 0.3f * ps.height}, maximum > 0 ? 100.0f * blood / maximum : 0.0f);
  gateBloodValue_ = addLabel(gatePanel_, formatted("%i/%i", blood, maximum),
                             {barMiddle(gateBloodBar_, valueX), 0.3f * ps.height}, {0.5f, 0.5f}, kSmallFont);
}
