/*
 * Drives scroll, table and page views with touches sent straight to the event dispatcher, then
 * runs main loop frames so that glides, springs and animated moves can finish. The views share one
 * scene made in SetUp, and most sit at (100, 100), so touch points are in design units and easy to
 * turn into view positions. Content offsets fall below zero as content moves left. What happens at
 * once is checked before any frame is run, and what needs time after a fixed number of frames.
 */
#include <gtest/gtest.h>

#include "engine/event_dispatcher.h"
#include "engine/page_view.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/table_view.h"
#include "render_fixture.h"

namespace {

using namespace engine;
using render_test::RenderTest;

class ScrollViewsTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    scene = startScene({256, 192});
  }
  void touch(TouchPhase phase, Vec2 at) {
    Director::instance().getEventDispatcher()->dispatchTouch(phase, 1, at);
  }
  // Sends the moves in even steps, the last of them exactly at the target, so the release adds no
  // distance. From x 250 to 150 in four steps the moves are at 225, 200, 175 and 150.
  void drag(Vec2 from, Vec2 to, int steps = 4) {
    touch(TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) touch(TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)));
    touch(TouchPhase::Ended, to);
  }
  // Runs n frames of a sixtieth of a second each, so 60 frames stand for one second of animation.
  void frames(int n) {
    for (int i = 0; i < n; ++i) Director::instance().mainLoop(1 / 60.f);
  }
  // A 100x100 view at (100, 100) over a 300x100 strip.
  ScrollView* strip() {
    // With 300 of content in a view 100 wide, the resting offset lies between 0 and -200. The
    // tests below take their limits from this.
    ScrollView* view = ScrollView::create({100, 100});
    view->setContentSize({300, 100});
    view->setDirection(ScrollView::Direction::Horizontal);
    view->setPosition(100, 100);
    scene->addChild(view);
    return view;
  }
  Scene* scene = nullptr;
};

// The first move is 4 units across and 2 up, too small to count as a drag. Once the finger is far
// enough away, the whole distance from where it went down is applied, 150 to 120 giving -30, so
// the threshold is not lost. The 20 units upwards are ignored because the view scrolls
// horizontally.
TEST_F(ScrollViewsTest, DragScrollsPastATapThresholdAlongItsDirectionOnly) {
  ScrollView* view = strip();
  touch(TouchPhase::Began, {150, 150});
  touch(TouchPhase::Moved, {146, 152});
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));  // still a tap
  touch(TouchPhase::Moved, {120, 170});
  EXPECT_EQ(view->getContentOffset(), Vec2(-30, 0));
  touch(TouchPhase::Moved, {110, 170});
  EXPECT_EQ(view->getContentOffset(), Vec2(-40, 0));
  touch(TouchPhase::Ended, {110, 170});
  frames(120);  // glides, then rests inside the strip
  EXPECT_LT(view->getContentOffset().x, -40);
  EXPECT_GE(view->getContentOffset().x, -200);
  EXPECT_FALSE(view->isScrolling());
}

// Pulling 40 units to the right from offset 0 goes past the left edge: a bounceable view follows
// at half the distance, 20, and returns after release, while the other stays at 0 throughout.
TEST_F(ScrollViewsTest, PastTheEdgeItResistsAndSpringsBackUnlessNotBounceable) {
  for (bool bounceable : {true, false}) {
    ScrollView* view = strip();
    view->setBounceable(bounceable);
    touch(TouchPhase::Began, {150, 150});
    touch(TouchPhase::Moved, {190, 150});
    EXPECT_EQ(view->getContentOffset().x, bounceable ? 20 : 0);
    touch(TouchPhase::Ended, {190, 150});
    frames(60);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << bounceable;
    // Both rounds use the same place, so the first view has to go before the second is made, or it
    // could take the touches meant for the second.
    view->removeFromParent();
  }
}

TEST_F(ScrollViewsTest, TouchesOutsideTheViewPassByAndAnimatedOffsetsArrive) {
  ScrollView* view = strip();
  struct Counter : ScrollViewDelegate {
    int calls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++calls; }
  } delegate;
  view->setDelegate(&delegate);
  // The drag starts at x 250, outside the view's 100 to 200, and finishes inside it. Where the
  // finger went down decides, so nothing scrolls.
  drag({250, 150}, {150, 150});
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
  view->setContentOffset({-200, 0}, true);
  frames(5);
  EXPECT_GT(view->getContentOffset().x, -200);
  frames(10);
  EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0));
  EXPECT_GE(delegate.calls, 5);
  // The delegate is a local object and the scene still holds the view after this function returns,
  // so the pointer is cleared first.
  view->setDelegate(nullptr);
}

TEST_F(ScrollViewsTest, DrawingIsClippedToTheView) {
  ScrollView* view = strip();
  Sprite* content =
      Sprite::createWithTexture(Texture::createWithImage(render_test::solidImage(75, 25, render_test::kRed)));
  content->setAnchorPoint({0, 0});
  content->setScale(4);  // fills the 300x100 strip
  view->getContainer()->addChild(content);
  Image image = frame();
  // Turns a design point into a pixel. The frame is 256 by 192 for a design of 1024 by 768, so
  // four units make one pixel, and rows count from the top while y counts from the bottom. Point
  // (150, 150) is column 37, row 191 - 37 = 154.
  auto at = [&](float x, float y) {
    const uint8_t* p = &image.pixels[(size_t(191 - int(y / 4)) * image.width + size_t(x / 4)) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(render_test::near(at(150, 150), render_test::kRed));
  // Design x 250 is inside the 300 wide strip but beyond the view's right edge at 200, so without
  // clipping this would be red.
  EXPECT_TRUE(render_test::near(at(250, 150), render_test::kBlack));
}

// 50x40 cells; remembers what the table asked for.
struct Cells : TableViewDataSource, TableViewDelegate {
  int count = 20;
  int made = 0;
  std::vector<std::string> events;
  Size cellSizeForTable(TableView*) override { return {50, 40}; }
  int numberOfCellsInTableView(TableView*) override { return count; }
  // Asks the table for a used cell before making a new one, and counts only new ones, so made
  // measures how well cells are reused.
  TableViewCell* tableCellAtIndex(TableView* table, int) override {
    TableViewCell* cell = table->dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      ++made;
    }
    return cell;
  }
  void tableCellTouched(TableView*, TableViewCell* cell) override {
    events.push_back("touched " + std::to_string(cell->getIdx()));
  }
  void tableCellHighlight(TableView*, TableViewCell* cell) override {
    events.push_back("on " + std::to_string(cell->getIdx()));
  }
  void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
    events.push_back("off " + std::to_string(cell->getIdx()));
  }
};

// Lists the indexes for which the table holds a cell. The count is passed in, not taken from the
// table, so cells left over beyond a shortened table would be found too.
std::vector<int> shown(TableView* table, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i)
    if (table->cellAtIndex(i)) out.push_back(i);
  return out;
}

// Three cells 40 high fill the view of 120. Moving the content up by 80 passes two of them,
// leaving 2, 3 and 4. The thirty steps of 20 then bring the total to 680, which is the 800 of
// content less the view, so the walk reaches the last cell, and halfway steps show four cells at
// once.
TEST_F(ScrollViewsTest, TableAsksOnlyForCellsInViewAndReusesTheRest) {
  Cells cells;
  TableView* table = TableView::create(&cells, {100, 120});
  table->setPosition(100, 100);
  scene->addChild(table);
  EXPECT_EQ(shown(table, 20), (std::vector<int>{0, 1, 2}));
  // Cell 0 is at the top of the view.
  EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace({0, 0}), Vec2(100, 180));
  table->setContentOffset(table->getContentOffset() + Vec2(0, 80));
  EXPECT_EQ(shown(table, 20), (std::vector<int>{2, 3, 4}));
  for (int i = 0; i < 30; ++i) table->setContentOffset(table->getContentOffset() + Vec2(0, 20));
  EXPECT_LE(cells.made, 5);

  cells.count = 2;
  table->reloadData();
  EXPECT_EQ(shown(table, 20), (std::vector<int>{0, 1}));
  EXPECT_EQ(table->getCellCount(), 2);
}

// The touch at x 160 is 60 into the table, so with cells 50 wide it falls on cell 1. A tap
// highlights, unhighlights and then reports the cell; the drag of 40 units ends the highlight
// without reporting a touch.
TEST_F(ScrollViewsTest, TapTouchesTheCellAndADragOnlyHighlightsIt) {
  Cells cells;
  TableView* table = TableView::create(&cells, {200, 40});
  table->setDirection(ScrollView::Direction::Horizontal);
  table->setDelegate(&cells);
  table->setPosition(100, 100);
  scene->addChild(table);
  EXPECT_EQ(shown(table, 20), (std::vector<int>{0, 1, 2, 3}));
  touch(TouchPhase::Began, {160, 120});
  touch(TouchPhase::Ended, {160, 120});
  drag({160, 120}, {120, 120});
  EXPECT_EQ(cells.events, (std::vector<std::string>{"on 1", "off 1", "touched 1", "on 1", "off 1"}));
  table->setDelegate(nullptr);
}

class PageViewTest : public ScrollViewsTest {
 protected:
  PageView* pages(int count) {
    PageView* view = PageView::create({100, 100});
    for (int i = 0; i < count; ++i) {
      Node* page = Node::create();
      // The tag remembers the page's first position, so a page can still be recognised after
      // others are removed.
      page->setTag(i);
      view->addPage(page);
    }
    view->setPosition(100, 100);
    view->addEventListener([this](Ref* sender, PageView::EventType) {
      turns.push_back(static_cast<PageView*>(sender)->getCurPageIndex());
    });
    scene->addChild(view);
    return view;
  }
  std::vector<int> turns;
};

// The first drag leaves the offset at -70, nearer to page 1 than to page 0. The event comes when
// the page has settled, not on release, so turns is still empty before the frames run. The second
// drag goes from -100 to -70 and settles on page 1 again, which is reported as well.
TEST_F(PageViewTest, ReleaseSettlesOnTheNearestPageAndTellsEachTime) {
  PageView* view = pages(3);
  EXPECT_EQ(view->getPage(2)->getPosition(), Vec2(200, 0));
  drag({180, 150}, {110, 150});  // more than half a page
  EXPECT_TRUE(turns.empty());
  frames(20);
  EXPECT_EQ(view->getContentOffset(), Vec2(-100, 0));
  drag({150, 150}, {180, 150});  // less than half: back to the same page
  frames(20);
  EXPECT_EQ(turns, (std::vector<int>{1, 1}));
  EXPECT_EQ(view->getCurPageIndex(), 1);
}

// Page 7 of three is brought down to 2, the last. Setting the index moves the offset without a
// frame being run and adds no event. After page 0 is removed the others move up: the one tagged 1
// becomes index 0, and the one at 200 goes to 100.
TEST_F(PageViewTest, ScrollToPageClampsAndSetCurPageIndexIsImmediateAndSilent) {
  PageView* view = pages(3);
  view->scrollToPage(7);
  frames(20);
  EXPECT_EQ(view->getCurPageIndex(), 2);
  EXPECT_EQ(turns, std::vector<int>{2});
  view->setCurPageIndex(0);
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
  EXPECT_EQ(turns.size(), 1u);
  view->removePageAtIndex(0);
  EXPECT_EQ(view->getPage(0)->getTag(), 1);
  EXPECT_EQ(view->getPage(1)->getPosition(), Vec2(100, 0));
}

// The handler drops the last reference to the view while the view is still calling it, so the view
// has to stay alive until that call is done. Afterwards the pointer must not be used, which is why
// the result is read from the scene.
TEST_F(PageViewTest, TurnHandlerMayRemoveTheView) {
  PageView* view = pages(2);
  view->addEventListener([&](Ref*, PageView::EventType) { view->removeFromParent(); });
  frames(1);  // only the scene holds it now
  view->scrollToPage(1);
  frames(20);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
