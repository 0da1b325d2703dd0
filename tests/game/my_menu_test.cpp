/*
 * Sends touches through the director's event dispatcher to a menu with one item and checks when
 * the item lights up and when it activates. The menu has three ways of working: plain (activate on
 * release), choosing at touch-down, and waiting, where the item lights up after a hold and the
 * owner does the choosing. Each test sets its mode before the first touch. Activations are counted
 * in one shared counter, so tests that loop either reset it or expect a running total.
 */
#include <gtest/gtest.h>

#include "engine/core_fixture.h"
#include "engine/event_dispatcher.h"
#include "engine/touch.h"
#include "ui/MyMenu.h"

namespace {

// An item 100 x 100 points around (200, 200), counting its activations.
class MyMenuTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    scene_ = runScene();
    item_ = engine::MenuItem::create([this](engine::Ref*) { ++activations_; });
    item_->setContentSize({100, 100});
    // The tag is what the menu answers with when asked for the item under a touch.
    item_->setTag(7);
    menu_ = MyMenu::createWithItem(item_);
    // With the menu at the origin, the item's position is also its place on the screen, so touch
    // points can be written directly.
    menu_->setPosition(0, 0);
    item_->setPosition(200, 200);
    scene_->addChild(menu_);
    frames(1);
  }
  void touch(engine::TouchPhase phase, engine::Vec2 at) {
    director().getEventDispatcher()->dispatchTouch(phase, 0, at);
  }

  engine::Scene* scene_ = nullptr;
  engine::MenuItem* item_ = nullptr;
  MyMenu* menu_ = nullptr;
  int activations_ = 0;
  // Inside the item's box, which runs from 150 to 250 on both axes, and off its centre.
  const engine::Vec2 onItem_{210, 190};
  const engine::Vec2 offItem_{600, 600};
};

}  // namespace

TEST_F(MyMenuTest, ChooseAtTouchBeganActivatesOnceAtTouchDownWhereverTheFingerLifts) {
  menu_->setChoseItemAtTouchBegan(true);
  struct Case {
    engine::Vec2 liftAt;
  };
  for (Case c : {Case{offItem_}, Case{onItem_}}) {
    activations_ = 0;
    touch(engine::TouchPhase::Began, onItem_);
    // Counted at touch-down, before any lift; the moves and the lift below must not add a second
    // one.
    EXPECT_EQ(activations_, 1);
    EXPECT_FALSE(item_->isSelected());
    touch(engine::TouchPhase::Moved, c.liftAt);
    touch(engine::TouchPhase::Ended, c.liftAt);
    EXPECT_EQ(activations_, 1);
    // The menu has to be back in its waiting state, ready for the next round's touch.
    EXPECT_EQ(menu_->getState(), engine::Menu::State::Waiting);
  }
  // A touch beside every item is not the menu's.
  touch(engine::TouchPhase::Began, offItem_);
  touch(engine::TouchPhase::Ended, offItem_);
  // Still the one activation of the last round: this touch added none.
  EXPECT_EQ(activations_, 1);
}

TEST_F(MyMenuTest, ChooseAtTouchBeganIgnoresADisabledOrHiddenMenu) {
  menu_->setChoseItemAtTouchBegan(true);
  menu_->setEnabled(false);
  touch(engine::TouchPhase::Began, onItem_);
  touch(engine::TouchPhase::Ended, onItem_);
  // Enabled again, so that only the hidden scene is left to stop the second touch. The menu itself
  // stays visible; its parent's visibility is what counts.
  menu_->setEnabled(true);
  scene_->setVisible(false);
  touch(engine::TouchPhase::Began, onItem_);
  touch(engine::TouchPhase::Ended, onItem_);
  EXPECT_EQ(activations_, 0);
}

TEST_F(MyMenuTest, WaitingModeLightsTheItemOnlyAfterTheHoldTime) {
  menu_->setWaitingForAWhileToSelect(true);
  // The owner behind the menu takes the touch and ends the menu's watch when it lifts.
  auto* owner = engine::EventListenerTouchOneByOne::create();
  owner->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  owner->onTouchEnded = [this](engine::Touch*, engine::Event*) { menu_->setIsTouched(false); };
  director().getEventDispatcher()->addEventListenerWithFixedPriority(owner, 1);

  struct Case {
    int framesHeld;
    bool lit;
  };
  // The border lies between two and three frames: after two the item is still dark, after three it
  // is lit.
  for (Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{10, true}}) {
    SCOPED_TRACE(c.framesHeld);
    // Clears the light a previous case may have left, which would otherwise count for this one.
    item_->unselected();
    bool litDuringTouch = false;
    touch(engine::TouchPhase::Began, onItem_);
    EXPECT_TRUE(menu_->getIsTouched());
    for (int i = 0; i < c.framesHeld; ++i) {
      frames(1);
      // Remembers the light over the whole hold, since the item may go dark again when the touch
      // ends.
      litDuringTouch = litDuringTouch || item_->isSelected();
    }
    touch(engine::TouchPhase::Ended, onItem_);
    EXPECT_EQ(litDuringTouch, c.lit);
    EXPECT_FALSE(menu_->getIsHeld());
    frames(5);
    EXPECT_EQ(activations_, 0);  // choosing is the owner's business
  }
}

TEST_F(MyMenuTest, ItemInTouchNamesTheTrackedItemOnlyForAnUndraggedTouchOnIt) {
  menu_->setWaitingForAWhileToSelect(true);
  EXPECT_EQ(menu_->getItemInTouch(onItem_, false), -1);  // nothing tracked yet
  // This touch is never ended: all the cases below ask about the same tracked item.
  touch(engine::TouchPhase::Began, onItem_);
  struct Case {
    engine::Vec2 at;
    bool dragged;
    int tag;
    bool lit;
  };
  // A dragged touch over the item answers -1 but leaves it lit, while a point off the item also
  // darkens it. The last two cases sit half a point to either side of the box's edge at 150.
  for (Case c :
       {Case{onItem_, false, 7, true}, Case{onItem_, true, -1, true}, Case{offItem_, false, -1, false},
        Case{{150.5f, 150.5f}, false, 7, true}, Case{{149.5f, 200}, false, -1, false}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " dragged " << c.dragged);
    EXPECT_EQ(menu_->getItemInTouch(c.at, c.dragged), c.tag);
    EXPECT_EQ(item_->isSelected(), c.lit);
    EXPECT_EQ(menu_->getState(), engine::Menu::State::TrackingTouch);
  }
}

TEST_F(MyMenuTest, PlainModeActivatesOnReleaseOverTheItemLikeTheEngineMenu) {
  touch(engine::TouchPhase::Began, onItem_);
  EXPECT_TRUE(item_->isSelected());
  touch(engine::TouchPhase::Ended, onItem_);
  touch(engine::TouchPhase::Began, onItem_);
  // Sliding off before lifting cancels the choice, so only the first touch counts.
  touch(engine::TouchPhase::Moved, offItem_);
  touch(engine::TouchPhase::Ended, offItem_);
  EXPECT_EQ(activations_, 1);
  // The last location is kept after the touch has ended.
  EXPECT_EQ(menu_->getLastTouchLocation().x, offItem_.x);
}

TEST_F(MyMenuTest, AnItemMayRemoveItsMenuFromInsideItsCallback) {
  menu_->setChoseItemAtTouchBegan(true);
  // Choosing at touch-down runs this callback in the middle of the menu's own touch handling, and
  // the lift then arrives for a menu that has left the scene.
  item_->setCallback([this](engine::Ref*) { menu_->removeFromParent(); });
  touch(engine::TouchPhase::Began, onItem_);
  touch(engine::TouchPhase::Ended, onItem_);
  frames(1);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}
