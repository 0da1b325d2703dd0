#include "battle/Item.h"

#include <algorithm>
#include <string>

#include "app/RandomSource.h"
#include "battle/BattleContext.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/ref_ptr.h"
#include "engine/sprite_frame_cache.h"

namespace {

struct ItemGift {
  int weapon;
  float number;
};

// What each of the seven pickups refills, and by how much.
ItemGift giftOf(TypeOfItem type, int value) {
  switch (type) {
    case ITEM_AMMO_HANDGUN:
      return {HANDGUN, 30};
    case ITEM_AMMO_SHOTGUN:
      return {SHOTGUN, 10};
    case ITEM_AMMO_MACHINEGUN:
      return {MACHINEGUN, 50};
    case ITEM_AMMO_FIREGUN:
      return {FIREGUN, 25};
    case ITEM_AMMO_SHOCKGUN:
      return {SHOCKGUN, 25};
    // Gate blood and cash both carry KNIFE, so the item's type, not its weapon, tells them apart.
    case ITEM_GATE_BLOOD: {
      // A tenth of the full gate blood at the current level, cut to a whole number: 255 gives 25.
      const int max =
          DataWareHouse::shareInstance()->getGateBlood(DataUser::shareInstance()->getCurGateBoodLevel());
      return {KNIFE, static_cast<float>(static_cast<int>(max * 0.1f))};
    }
    case ITEM_CASH:
      return {KNIFE, 10};
  }
  return {type + 2, static_cast<float>(value)};
}

engine::Size window() { return engine::Director::instance().getWinSize(); }

}  // namespace

Item* Item::create(TypeOfItem type, int value) {
  const std::string frame = "item_0" + std::to_string(static_cast<int>(type)) + ".png";
  auto* item = new Item();
  if (!item->initWithSpriteFrame(engine::SpriteFrameCache::instance().getSpriteFrameByName(frame))) {
    item->release();
    return nullptr;
  }
  const ItemGift gift = giftOf(type, value);
  item->setTypeWeapon(gift.weapon);
  item->setNumber(gift.number);
  item->setType(type);
  // A copy of the box at creation; moving the item later does not update it.
  item->setItemRect(item->getBoundingBox());
  // First call 10 s after creation: an item left alone goes then.
  item->schedule([item](float dt) { item->removeItem(dt); }, kLifeSeconds, "removeItem");
  item->autorelease();
  return item;
}

void Item::removeItem(float) {
  // The list may hold the last reference; keep the item alive until done.
  engine::RefPtr<Item> self(this);
  removeFromParentAndCleanup(true);
  if (BattleContext* battle = BattleContext::getInstance()) battle->getItems().eraseObject(this);
}

void Item::createDropEffect() {
  const engine::Size size = window();
  const long r = RandomSource::shared().next();
  const float y = getPositionY();
  float dy = 0;
  if (y > 0.52f * size.height) {
    dy = -(y - 0.52f * size.height);
  } else if (y < 0.19f * size.height) {
    dy = 0.19f * size.height - y;
  }
  float dx = static_cast<int>((r % static_cast<long>(size.width)) * 0.02f);
  // A kill near the right edge would otherwise drop its item off the picture,
  // where nobody can touch it and it still holds the end of the level; the
  // whole item lands on the field.
  const float half = 0.5f * getContentSize().width * getScaleX();
  const float landX = getPositionX() + dx;
  const float bounded = std::clamp(landX, half, std::max(half, size.width - half));
  dx += bounded - landX;
  runAction(engine::JumpBy::create(0.5f, {dx, dy}, 0.15f * size.height, 1));
}

void Item::createDropEffectBoss() {
  const engine::Size size = window();
  RandomSource& random = RandomSource::shared();
  // Two separate statements keep the order of the draws fixed. In a 1000 by 1000 window x falls in
  // 250 to 949 and y in 200 to 599.
  const long r1 = random.next();
  const long r2 = random.next();
  const float x = static_cast<int>(0.25f * size.width + (r1 % static_cast<long>(0.7f * size.width)));
  const float y = static_cast<int>(0.2f * size.height + (r2 % static_cast<long>(0.4f * size.height)));
  runAction(engine::JumpTo::create(0.5f, {x, y}, 0.25f * size.height, 1));
}
