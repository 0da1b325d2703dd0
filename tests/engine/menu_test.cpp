/*
 * Sends touches through the event dispatcher to menus in a running scene and checks which item
 * reacts. Items built by the fixture record their name when activated and carry looks with
 * distinct tags, so a test can tell both what fired and what is being shown. Touch positions are
 * in design coordinates, and the menus are moved to 0,0 so that item positions match them. Further
 * tests cover picture items, label items and a menu that is removed by its own callback.
 */
#include "engine/menu.h"

#include <gtest/gtest.h>

#include "engine/event_dispatcher.h"
#include "engine/label_bmfont.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace {

using namespace engine;
using render_test::RenderTest;

class MenuTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    scene = startScene({64, 48});
    texture = Texture::createWithImage(render_test::solidImage(100, 50, render_test::kRed));
    texture->retain();  // outlives the frames the test runs
  }
  void TearDown() override {
    // Balances the retain in SetUp, and is done while the base fixture is still up.
    texture->release();
    RenderTest::TearDown();
  }
  // A 100x50 item centred at `at` whose looks are told apart by tag.
  MenuItemSprite* item(Vec2 at, std::string name) {
    // Tag 0 is the normal look, 1 the selected one and 2 the disabled one; shownLook() returns
    // these numbers.
    auto look = [&](int tag) {
      Sprite* s = Sprite::createWithTexture(texture);
      s->setTag(tag);
      return s;
    };
    // The name is copied into the callback, which may run long after this function has returned.
    auto* i = MenuItemSprite::create(look(0), look(1), look(2), [this, name](Ref* sender) {
      activated.push_back(name);
      EXPECT_NE(dynamic_cast<MenuItem*>(sender), nullptr);
    });
    i->setPosition(at);
    return i;
  }
  static int shownLook(MenuItemSprite* i) {
    // Gives -1 if no look is visible and 99 if more than one is, so a comparison with 0, 1 or 2
    // also proves that the looks exclude each other. All three images must exist.
    int shown = -1;
    for (Node* look : {i->getNormalImage(), i->getSelectedImage(), i->getDisabledImage()})
      if (look->isVisible()) shown = shown == -1 ? look->getTag() : 99;
    return shown;
  }
  void touch(TouchPhase phase, Vec2 at) {
    // The id is the same for each call, so successive phases belong to one finger.
    Director::instance().getEventDispatcher()->dispatchTouch(phase, 1, at);
  }
  void tap(Vec2 at) {
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
  }

  Scene* scene = nullptr;
  Texture* texture = nullptr;
  // Names in the order of activation, so tests can check the sequence as well as the count.
  std::vector<std::string> activated;
};

TEST_F(MenuTest, PressShowsSelectedAndReleaseInsideActivatesWithTheSender) {
  MenuItemSprite* play = item({200, 200}, "play");
  Menu* menu = Menu::create({play});
  scene->addChild(menu);
  // Made centred; items are placed from the menu's origin, so callers put it at 0,0.
  EXPECT_EQ(menu->getPosition(), Vec2(512, 384));
  menu->setPosition(0, 0);
  EXPECT_EQ(shownLook(play), 0);

  // The item covers x 150 to 250 and y 175 to 225, so this point and 210,210 lie inside it while
  // 600,600 is well outside.
  touch(TouchPhase::Began, {180, 190});
  EXPECT_EQ(shownLook(play), 1);
  touch(TouchPhase::Moved, {600, 600});  // off the item: normal look, nothing on release
  EXPECT_EQ(shownLook(play), 0);
  touch(TouchPhase::Ended, {600, 600});
  EXPECT_TRUE(activated.empty());

  touch(TouchPhase::Began, {180, 190});
  touch(TouchPhase::Moved, {600, 600});
  touch(TouchPhase::Moved, {210, 210});  // back on it
  EXPECT_EQ(shownLook(play), 1);
  touch(TouchPhase::Ended, {210, 210});
  EXPECT_EQ(activated, std::vector<std::string>{"play"});
  EXPECT_EQ(shownLook(play), 0);
  EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST_F(MenuTest, DisabledItemsAndDisabledMenusLetTheTouchThrough) {
  MenuItemSprite* a = item({200, 200}, "a");
  MenuItemSprite* b = item({500, 200}, "b");
  Menu* menu = Menu::create({a, b});
  menu->setPosition(0, 0);
  scene->addChild(menu);
  int behind = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  // Counts the touch and then claims it. It hears only what the menu lets through, so the three
  // taps on a disabled item, a disabled menu and a hidden menu each add one.
  listener->onTouchBegan = [&](Touch*, Event*) { return ++behind, true; };
  Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

  a->setEnabled(false);
  EXPECT_EQ(shownLook(a), 2);
  tap({200, 200});
  menu->setEnabled(false);
  tap({500, 200});
  menu->setEnabled(true);
  menu->setVisible(false);
  tap({500, 200});
  EXPECT_TRUE(activated.empty());
  EXPECT_EQ(behind, 3);

  menu->setVisible(true);
  tap({500, 200});
  EXPECT_EQ(activated, std::vector<std::string>{"b"});
  EXPECT_EQ(behind, 3);  // the menu swallowed it
}

TEST_F(MenuTest, FrontMostOverlappingItemWins) {
  MenuItemSprite* under = item({200, 200}, "under");
  MenuItemSprite* over = item({240, 200}, "over");
  Menu* menu = Menu::create({under, over});
  menu->setPosition(0, 0);
  scene->addChild(menu);
  // The items span x 150 to 250 and 190 to 290, so 220 lies on both. The one added later is in
  // front until the reorder gives the other a higher order.
  tap({220, 200});
  menu->reorderChild(under, 5);
  tap({220, 200});
  EXPECT_EQ(activated, (std::vector<std::string>{"over", "under"}));
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
  Menu* menu = nullptr;
  // The callback captures the menu variable by reference because the menu can only be made after
  // its item. The two missing looks are allowed.
  auto* closing = MenuItemSprite::create(Sprite::createWithTexture(texture), nullptr, nullptr,
                                         [&](Ref*) { menu->removeFromParent(); });
  closing->setPosition(300, 300);
  menu = Menu::createWithItem(closing);
  menu->setPosition(0, 0);
  scene->addChild(menu);
  Director::instance().mainLoop(1 / 60.f);  // only the scene holds it now
  // The callback removes the menu while the menu is still handling this touch, and with it goes
  // the last reference from the scene. The menu has to stay alive until its handler has finished.
  tap({300, 300});
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  tap({300, 300});  // nothing left to hear it
}

TEST_F(MenuTest, ImageItemsTakeCachedFramesOrFilesAndNeedANormalPicture) {
  writePicture("button.png", render_test::solidImage(30, 20, render_test::kGreen));
  // No file called "framed.png" is written, so the 40x10 size expected below can only come from
  // this cached frame, a part of the 100x50 texture.
  SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 40, 10)), "framed.png");
  MenuItemImage* fromFile = MenuItemImage::create("button.png", "framed.png");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->getContentSize(), Size(30, 20));
  EXPECT_EQ(fromFile->getSelectedImage()->getContentSize(), Size(40, 10));
  EXPECT_EQ(fromFile->getDisabledImage(), nullptr);
  fromFile->setEnabled(false);  // no disabled look: the normal one shows
  EXPECT_TRUE(fromFile->getNormalImage()->isVisible());
  EXPECT_EQ(missingAssetCount(), 0);

  // A missing normal picture makes the whole item fail, even though the selected one is available,
  // and the name is reported.
  EXPECT_EQ(MenuItemImage::create("nothing.png", "framed.png"), nullptr);
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"texture: nothing.png"});
}

TEST_F(MenuTest, LabelItemsGrowWhilePressedAndGreyWhenDisabled) {
  Sprite* text = Sprite::createWithTexture(texture);
  text->setColor({10, 200, 30});
  MenuItemLabel* label = MenuItemLabel::create(text, [&](Ref*) { activated.push_back("label"); });
  label->setPosition(400, 400);
  Menu* menu = Menu::createWithItem(label);
  menu->setPosition(0, 0);
  scene->addChild(menu);
  touch(TouchPhase::Began, {400, 400});
  EXPECT_FLOAT_EQ(label->getScale(), 1.2f);
  touch(TouchPhase::Ended, {400, 400});
  EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
  EXPECT_EQ(activated.size(), 1u);
  label->setEnabled(false);
  // Disabling overwrites the colour of the label node itself, so the item has to remember the
  // earlier colour to restore it when it is enabled again.
  EXPECT_EQ(text->getColor(), (Color3B{126, 126, 126}));
  label->setEnabled(true);
  EXPECT_EQ(text->getColor(), (Color3B{10, 200, 30}));
}

}  // namespace
