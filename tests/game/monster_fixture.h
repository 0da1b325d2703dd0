/*
 * Builds a disposable battle around real monsters so that tests can drive them frame by frame.
 * SetUp prepares the view, log, assets, key-value store, audio and data singletons; a test then
 * calls startBattle, puts monsters in with spawn, and steps time with frames, seconds or until.
 * Monsters reach the battle through BattleContext's instance, which points at the StandInBattle,
 * and its counters and lists are what the tests assert on. overlayData swaps in rewritten tables
 * and restarts the data singletons, so it belongs before the monsters that should read them.
 * TearDown undoes all of this in an order that matters, and tests may call TearDown and SetUp
 * themselves between rounds.
 */
#pragma once
// Monsters alone on a small stand-in battle: a running 1024x768 scene with a
// battle layer, the real gate, a roster and an item list, over the generated
// asset root (or an overlay of it whose tables and wave script a test
// rewrites), recorded sound and a captured log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/SearchPaths.h"
#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "battle/DataResourceManager.h"
#include "battle/GateLane.h"
#include "battle/Item.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/EncodedText.h"
#include "data/GlobalObject.h"
#include "enemies/BoomNinja.h"
#include "enemies/BubblePoison.h"
#include "enemies/Monster.h"
#include "enemies/ZoombieFactory.h"
#include "engine/armature_data_manager.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/recording_audio.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/view.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace monstertest {

constexpr float kW = 1024;
constexpr float kH = 768;
// The step handed to each main loop turn. seconds() multiplies by 60 on its own, so the two must
// change together.
constexpr float kFrame = 1.0f / 60;

// What a battle does with the monsters' calls, recorded; the two support
// queries answer with whatever the test chose.
class StandInBattle : public BattleContext {
 public:
  // A plain pointer, unlike the counted ones below: the scene that startBattle runs holds the
  // layer, so don't use it once the director has been reset.
  engine::Node* layer = nullptr;
  engine::RefPtr<GateLane> gate;
  engine::RefVector<Monster> monsters;
  engine::RefVector<Item> items;
  engine::RefVector<BoomNinja> bombs;
  engine::RefVector<BubblePoison> bubbles;
  // Each shake asked for: its count.
  std::vector<int> shakes;
  // Times the battle was asked to end the story.
  int endings = 0;
  // What the two support queries return. Null, the default, stands for no monster to support; the
  // query counters rise either way.
  Monster* bloodTarget = nullptr;
  Monster* speedTarget = nullptr;
  int bloodQueries = 0, speedQueries = 0;
  std::vector<TypeOfMonster> kills;
  int levelUpdates = 0, weaponUpdates = 0, gateBarUpdates = 0;

  engine::Node* getBattleLayer() override { return layer; }
  GateLane* getGate() override { return gate.get(); }
  engine::RefVector<Monster>& getMonsters() override { return monsters; }
  engine::RefVector<Item>& getItems() override { return items; }
  TypeOfWeapons getTypeOfWeapon() override { return KNIFE; }
  // Always uses lane 0 and the right edge, x = 1024. A null from the factory is passed back
  // without touching the roster.
  Monster* createMonster(TypeOfMonster kind) override {
    Monster* monster = ZoombieFactory::getInstance()->createZoombie(kind, LANE_0);
    if (monster) add(monster, kW);
    return monster;
  }
  // Weapon hits have no effect here; tests deal damage through MonsterTest::hit instead.
  void updateIdMonster(int, int) override {}
  void applyDameMonster(Weapon*, Monster*) override {}
  void applyDameShieldMonster(Weapon*, Monster*) override {}
  void getHit(Weapon*, Monster*) override {}
  Monster* getMonsterBloodAtLeast() override {
    ++bloodQueries;
    return bloodTarget;
  }
  Monster* getMonsterBuffSpeed() override {
    ++speedQueries;
    return speedTarget;
  }
  void updateScoreAP(TypeOfMonster kind) override { kills.push_back(kind); }
  void updateLevelMC() override { ++levelUpdates; }
  void updateWeaponAP() override { ++weaponUpdates; }
  void updateBloodGateBar() override { ++gateBarUpdates; }
  void vibrateScreen(float, int, int times) override { shakes.push_back(times); }
  // Only empties the blood of monsters not already dying. Nothing is taken off the roster or
  // recorded as a kill here; that is left to each monster's own death.
  void killAllMonster() override {
    for (Monster* monster : monsters)
      if (monster->getState() != STATE_DIE) monster->setBlood(0);
  }

  void addBoomNinja(BoomNinja* bomb) override { bombs.pushBack(bomb); }
  void removeBoomNinja(BoomNinja* bomb) override { bombs.eraseObject(bomb); }
  void removeEffectBoomNinja(engine::Node* node) override {
    // The list and the parent may hold the last references to the node. Without this one, erasing
    // it from the list could free it before the line that detaches it.
    engine::RefPtr<engine::Node> keep(node);
    bombs.eraseObject(dynamic_cast<BoomNinja*>(node));
    node->removeFromParentAndCleanup(true);
  }
  void addBubblePoisonToList(BubblePoison* bubble) override { bubbles.pushBack(bubble); }
  void removeBubblePoison(BubblePoison* bubble) override { bubbles.eraseObject(bubble); }
  void removeEffectBubblePoison(engine::Node* node) override {
    // Same reason as for the bombs: the node has to outlive its removal from the list until it is
    // detached from its parent.
    engine::RefPtr<engine::Node> keep(node);
    bubbles.eraseObject(dynamic_cast<BubblePoison*>(node));
    node->removeFromParentAndCleanup(true);
  }

  void leaveForNextVersionScreen() override { ++endings; }

  // Sets only x, leaving y and the drawing order as the factory chose them. Layer and roster each
  // get the monster, so both must let go of it before it can be freed.
  void add(Monster* monster, float x) {
    monster->setPositionX(x);
    layer->addChild(monster, monster->getLocalZOrder());
    monsters.pushBack(monster);
  }
};

class MonsterTest : public ::testing::Test {
 protected:
  // The log capture starts before the asset root and the data are touched, so messages from
  // loading are captured too. The store file lies in the temporary directory, which keeps one
  // test's saved values away from the next.
  void SetUp() override {
    temp_ = std::make_unique<testsupport::TempDir>("gd-monsters");
    tempDir_ = temp_->path();
    auto& director = engine::Director::instance();
    director.reset();
    auto* view = engine::HeadlessView::create("monsters");
    view->setDesignResolutionSize(kW, kH, engine::ResolutionPolicy::ExactFit);
    director.setView(view);
    log_ = std::make_unique<testsupport::LogCapture>();
    useAssetRoot(GD_TEST_ASSET_ROOT);
    engine::KeyValueStore::instance().open((tempDir_ / "store").string());
    auto audio = std::make_unique<engine::RecordingAudio>();
    // Taken before the move below, which hands the recorder to Audio and leaves the local pointer
    // empty.
    audio_ = audio.get();
    engine::Audio::instance().useBackend(std::move(audio));
    startData();
  }

  void TearDown() override {
    // The global pointer is cleared before the battle is destroyed, so nothing torn down later can
    // reach a dead battle through it.
    BattleContext::setInstance(nullptr);
    battle_.reset();
    engine::Director::instance().reset();
    AnimationManager& anims = *AnimationManager::sharedInstance();
    anims.removeAnimationUnknow();
    // Releases every kind, whatever the test loaded, so the list given to startBattle need not be
    // remembered.
    for (int kind = 0; kind < kMonsterCount; ++kind)
      DataResourceManager::shareInstance()->removeResourceMonster(static_cast<TypeOfMonster>(kind));
    engine::ArmatureDataManager::instance().removeAll();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    DataWareHouse::destroy();
    DataUser::destroy();
    // Closed before temp_ goes, because the store's file is inside that directory.
    engine::KeyValueStore::instance().close();
    log_.reset();
    temp_.reset();
  }

  void useAssetRoot(const std::filesystem::path& root) {
    engine::FileLookup::instance().setAssetRoot(root.string());
    engine::FileLookup::instance().setSearchPaths(buildSearchPaths());
  }

  // Fresh data singletons over the current asset root, every weapon unlocked.
  void startData() {
    // Called for its side effect of creating the instance; the weapons are unlocked afterwards, on
    // a DataUser that TearDown or overlayData may just have destroyed.
    DataWareHouse::shareInstance();
    for (int w = 0; w < kWeaponCount; ++w) user().setWeaponUnlocked(w, true);
    // GlobalObject is not destroyed between tests as the other two singletons are, so its running
    // total has to be zeroed by hand.
    GlobalObject::shareInstance()->setTotalGainScore(0);
  }

  // The generated asset root with `Data` replaced by the real tables plus the
  // files given here (plain text, encoded where the game reads them encoded),
  // and the data singletons restarted over it.
  void overlayData(const std::vector<std::pair<std::string, std::string>>& files) {
    namespace fs = std::filesystem;
    const fs::path real(GD_TEST_ASSET_ROOT);
    const fs::path root = tempDir_ / "root";
    fs::create_directories(root / "Data");
    // Everything except Data is linked whole. Data becomes a real directory so that single files
    // in it can be replaced. The exists checks let a test call this twice on the same root, and
    // files written by an earlier call then stay in place.
    for (const auto& entry : fs::directory_iterator(real)) {
      if (entry.path().filename() != "Data" && !fs::exists(root / entry.path().filename()))
        fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    }
    // Only plain files directly under Data are linked; its subdirectories are not carried over,
    // though a given name may create one below.
    for (const auto& entry : fs::directory_iterator(real / "Data")) {
      if (entry.is_regular_file() && !fs::exists(root / "Data" / entry.path().filename()))
        fs::create_symlink(entry.path(), root / "Data" / entry.path().filename());
    }
    for (const auto& [name, text] : files) {
      const fs::path path = root / "Data" / name;
      fs::create_directories(path.parent_path());
      // The link must go first: opening it for writing would follow it and overwrite the real
      // asset.
      fs::remove(path);
      std::ofstream(path, std::ios::binary) << text;
    }
    // The old instances were made over the previous root, so they are dropped before the switch
    // and startData makes new ones over the overlay.
    DataWareHouse::destroy();
    DataUser::destroy();
    useAssetRoot(root);
    startData();
  }

  // The stand-in battle in a running scene, with the gate where the battle
  // puts it and the resources of `kinds` loaded.
  StandInBattle& startBattle(const std::vector<TypeOfMonster>& kinds) {
    // Animations, sheets and the kinds' resources are loaded before a monster can be created from
    // them, so a test must list each kind it means to spawn.
    AnimationManager::sharedInstance()->loadAnimationUnknow();
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("items.plist");
    for (TypeOfMonster kind : kinds) DataResourceManager::shareInstance()->loadResourceMonster(kind);
    battle_ = std::make_unique<StandInBattle>();
    engine::Scene* scene = engine::Scene::create();
    battle_->layer = engine::Layer::create();
    scene->addChild(battle_->layer);
    battle_->gate = GateLane::create();
    if (battle_->gate) {
      // Anchor and position are set before initVertex. With the 1024x768 view the gate centre
      // comes to about (117.8, 378.6).
      battle_->gate->setAnchorPoint({0.5f, 0.5f});
      battle_->gate->setPosition(0.115f * kW, 0.493f * kH);
      battle_->gate->initVertex();
      battle_->layer->addChild(battle_->gate, 0);
    }
    user().setCurGateBood(100000);
    // Set before the scene runs, so the first frame already finds a battle. The one frame stepped
    // below means tests spawn into a scene that has been through the main loop.
    BattleContext::setInstance(battle_.get());
    engine::Director::instance().runWithScene(scene);
    frames(1);
    return *battle_;
  }

  // Needs startBattle first, since battle_ is null until then. The pointer returned owns nothing:
  // a test that looks at a monster after its death has to hold a RefPtr to it.
  Monster* spawn(TypeOfMonster kind, Lane lane = LANE_1, float x = kW) {
    Monster* monster = ZoombieFactory::getInstance()->createZoombie(kind, lane);
    if (monster) battle_->add(monster, x);
    return monster;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(kFrame);
  }
  // Rounds to the nearest frame. Plain truncation could lose one when the product lands just under
  // a whole number: 4.9 s is meant to be 294 frames, 150.05 s to be 9003.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  // Steps until `done` holds; false after `maxFrames`.
  template <class Done>
  bool until(Done done, int maxFrames) {
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step, so a change made by that frame still counts.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }

  // The battle's hit protocol: damage, then the reaction unless one is on.
  static void hit(Monster* monster, int damage, TypeHitMonster type = HIT_NORMAL) {
    // A dying monster, or one whose apply type is not normal, takes neither damage nor reaction.
    if (monster->getState() == STATE_DIE || monster->getTypeApply() != APPLY_NORMAL) return;
    monster->setTypeHit(type);
    monster->decreasedBlood(damage);
    // The damage above has already been taken. Returning here keeps the saved state: otherwise a
    // second hit would store STATE_HIT as the state to go back to, and a walker would lose its
    // STATE_WALK.
    if (monster->getState() == STATE_HIT || monster->getState() == STATE_READY_HIT) return;
    monster->setPrevState(monster->getState());
    monster->setState(STATE_READY_HIT);
  }

  static DataUser& user() { return *DataUser::shareInstance(); }
  std::string movementOf(Monster* monster) const { return monster->getAnimation()->getCurrentMovementID(); }
  bool inRoster(Monster* monster) const { return battle_->monsters.contains(monster); }
  int effectCount(const std::string& name) const { return audio_->effectCount(name); }
  static std::string missing() { return testsupport::missingAssetsText(); }
  bool logMentions(const std::string& text) const { return log_->mentions(text); }
  int logCount(const std::string& text) const { return log_->count(text); }
  std::vector<std::string> errors() const { return log_->messages(engine::LogLevel::Error); }

  std::unique_ptr<testsupport::TempDir> temp_;
  std::filesystem::path tempDir_;
  std::unique_ptr<StandInBattle> battle_;
  // Owned by Audio, which took it over in SetUp; each new SetUp points this at a new recorder.
  engine::RecordingAudio* audio_ = nullptr;
  std::unique_ptr<testsupport::LogCapture> log_;
};

// A wave script of one wave and one group of `kind` with these drop rates.
inline std::string waveWithRates(TypeOfMonster kind, const std::vector<int>& rates) {
  // Kind 3 with rates 10,0,0,0,0,0,0 gives "0,0,1.0,3,1,1.0,10,0,0,0,0,0,0". The header names
  // seven rate columns and the count is not checked here, so pass seven.
  std::string line = "0,0,1.0," + std::to_string(static_cast<int>(kind)) + ",1,1.0";
  for (int rate : rates) line += "," + std::to_string(rate);
  return "wave,group,group delay,kind,count,monster delay,r0,r1,r2,r3,r4,r5,r6\n" + line + "\n";
}

}  // namespace monstertest
