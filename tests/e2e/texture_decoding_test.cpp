// When pictures are decoded: a run that draws decodes what the battle shows
// while the loading screen stands, never during play, and finds it all again
// when it comes back; a run that draws nothing decodes nothing at all.
#include "battle_fixture.h"
#include "data/DataWareHouse.h"
#include "engine/texture_cache.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenFlow.h"

namespace battletest {
namespace {

class TextureDecodingTest : public BattleTest {
 protected:
  engine::TextureCache& cache = engine::TextureCache::instance();

  // Through the loading screen into the first battle, as the upgrade
  // screen's go button leads, until its first banner shows.
  void enterBattleThroughLoading() {
    engine::Director::instance().replaceScene(LoadingScreen::scene(kScreenMainGame));
    ASSERT_TRUE(waitFor([this] { return battle() && battle()->getWaveBanner() != nullptr; }, 30));
  }
  void leaveBattle() {
    battle()->destroy();
    engine::Director::instance().replaceScene(engine::Scene::create());
    runner_->step();
  }
  void startAtFirstLevel() {
    startOnEmptyScene();
    auto& store = engine::KeyValueStore::instance();
    store.setInteger("CurrentWorld", 0);
    store.setInteger("CurrentLevelInWorld", 0);
    DataWareHouse::shareInstance()->loadDataWave(0, 0);
  }
  // Past the announcements, with the first monsters on the field.
  static constexpr float kIntoTheFirstWave = kAnnouncements + 4;
};

TEST_F(TextureDecodingTest, ADrawnBattleDecodesBeforePlayAndNothingWhenEnteredAgain) {
  startAtFirstLevel();
  const auto beforeLoading = cache.decodeCount();
  enterBattleThroughLoading();
  const auto atFirstBanner = cache.decodeCount();
  EXPECT_GT(atFirstBanner, beforeLoading);
  waitSeconds(kIntoTheFirstWave);
  ASSERT_FALSE(battle()->getMonsters().empty());
  EXPECT_EQ(cache.decodeCount(), atFirstBanner) << "a frame of the battle decoded a picture";

  // Out and in again: everything the battle shows is still there.
  leaveBattle();
  enterBattleThroughLoading();
  waitSeconds(kIntoTheFirstWave);
  EXPECT_EQ(cache.decodeCount(), atFirstBanner);
}

TEST_F(TextureDecodingTest, ABattleThatDrawsNothingDecodesNothing) {
  engine::Director::instance().setRenderer(nullptr);
  startAtFirstLevel();
  const auto before = cache.decodeCount();
  enterBattleThroughLoading();
  waitSeconds(kIntoTheFirstWave);
  ASSERT_FALSE(battle()->getMonsters().empty());
  EXPECT_GT(cache.textureCount(), 0u);
  EXPECT_EQ(cache.decodeCount(), before);
}

}  // namespace
}  // namespace battletest
