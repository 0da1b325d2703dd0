#pragma once
// A battle in the real game, headless. The asset root is the generated one
// with its wave scripts copied, so a test can put a small level of its own
// in place of a shipped one.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/MainGameScreen.h"
#include "data/EncodedText.h"
#include "e2e/screen_fixture.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "screens/PauseScreen.h"

namespace battletest {

constexpr const char* kWaveHeader =
    "wave,group,group delay,kind,count,monster delay,ammo handgun,ammo shotgun,ammo machinegun,ammo firegun,"
    "ammo shockgun,gate blood,cash\n";

class BattleTest : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path shipped(GD_TEST_ASSET_ROOT);
    root_ = *storeDir_ / "assets";
    fs::create_directories(root_ / "Data");
    for (const auto& entry : fs::directory_iterator(shipped)) {
      if (entry.path().filename() != "Data")
        fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(shipped / "Data")) {
      if (entry.path().filename() == "Waves")
        fs::copy(entry.path(), root_ / "Data" / "Waves", fs::copy_options::recursive);
      else
        fs::create_symlink(entry.path(), root_ / "Data" / entry.path().filename());
    }
    engine::FileLookup::instance().setAssetRoot(root_.string());
  }

  void TearDown() override {
    if (auto* pause = PauseScreen::getInstance()) pause->destroy();
    if (MainGameScreen* battle = MainGameScreen::getInstance()) battle->destroy();
    runner_->step();
    ScreenTest::TearDown();
  }

  // Replaces a level's wave script; `rows` follow the header line.
  void writeWaves(int world, int level, const std::string& rows) {
    const auto path = root_ / "Data" / "Waves" / ("World" + std::to_string(world)) /
                      ("Level" + std::to_string(level) + ".csv");
    std::ofstream(path, std::ios::binary) << kWaveHeader << rows;
    engine::FileLookup::instance().purgeCache();
  }

  // Every kind already met, so no new-monster board stops the spawning.
  static void introduceAllKinds() {
    for (int kind = 0; kind < kMonsterCount; ++kind) DataUser::shareInstance()->setNewZBComing(kind, true);
  }

  // Starts the game, then enters the battle of the stage straight away, as
  // the loading screen does, and waits for its build.
  void startBattle(int world, int level) {
    startOnEmptyScene();
    auto& store = engine::KeyValueStore::instance();
    store.setInteger("CurrentWorld", world);
    store.setInteger("CurrentLevelInWorld", level);
    DataWareHouse::shareInstance()->loadDataWave(world, level);
    engine::Director::instance().replaceScene(MainGameScreen::scene());
    runner_->step();
    ASSERT_NE(battle(), nullptr);
    ASSERT_TRUE(waitFor([this] { return battle()->getWaveBanner() != nullptr; }, 1));
  }

  // Seconds until spawning starts after the build: the world, level and
  // first wave banners.
  static constexpr float kAnnouncements = 0.05f + 3 * (0.3f + 0.2f + 1.5f + 0.2f);

  // Every weapon unlocked with `ammo` rounds, no lesson due, then the battle
  // of `waves` on the stage, waited for until its monsters may come.
  void startArmed(int world, int level, const std::string& waves, int ammo) {
    writeWaves(world, level, waves);
    startOnEmptyScene();
    introduceAllKinds();
    auto& user = *DataUser::shareInstance();
    user.setCurUserLevel(20);
    for (int kind = 0; kind < kWeaponCount; ++kind) {
      user.setWeaponUnlocked(kind, true);
      user.setCurrentWeaponAmmo(kind, ammo);
    }
    auto& store = engine::KeyValueStore::instance();
    store.setInteger("CurrentWorld", world);
    store.setInteger("CurrentLevelInWorld", level);
    store.setInteger("IsTutorialUsingKnife", 0);
    store.setInteger("IsTutorialUsingHandgun", 0);
    DataWareHouse::shareInstance()->loadDataWave(world, level);
    engine::Director::instance().replaceScene(MainGameScreen::scene());
    runner_->step();
    ASSERT_NE(battle(), nullptr);
    ASSERT_TRUE(waitFor([this] { return battle()->getWeaponMenu() != nullptr; }, 1));
    waitSeconds(kAnnouncements + 0.2f);
  }

  // The skater unhurt by one weapon, in the battle's own copy of the tables.
  void makeSkaterResist(int weapon) {
    std::ifstream shipped(
        std::filesystem::path(GD_TEST_SOURCE_DIR) / "assets" / "data" / "WeaponVulnerable.csv",
        std::ios::binary);
    std::stringstream text;
    text << shipped.rdbuf();
    std::string plain = text.str();
    const std::string skater = "ZOOMBIE_SKATEBOARD,1,";  // then one column per weapon
    const size_t at = plain.find(skater);
    ASSERT_NE(at, std::string::npos);
    plain[at + skater.size() + 2 * weapon] = '0';
    const auto file = root_ / "Data" / "WeaponVulnerable.csv";
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << encodeText(plain, 1);
    engine::FileLookup::instance().purgeCache();
  }

  bool spawning() { return battle()->isScheduled("updateCreateMonster"); }
  MainGameScreen* battle() { return MainGameScreen::getInstance(); }

  std::filesystem::path root_;
};

}  // namespace battletest
