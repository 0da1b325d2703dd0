/*
 * Watches the game from outside, frame by frame, and sums up the run as JSON. After each frame it
 * reads the running scene and the game's shared objects, noting each screen entered and keeping
 * one record per battle. A record is followed while its result reads "running" and is settled once
 * the game shows a result board or the closing screen. The queries on wins, losses and finished
 * battles work on these records, as does the JSON output.
 */
#include "run_report.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "enemies/Monster.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "engine/transition.h"
#include "screens/NextVersionScreen.h"

namespace {

// __cxa_demangle() returns a buffer from malloc, hence std::free as the deleter. If it fails, the
// raw type name is used.
std::string demangled(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

// The scene's first child is taken as its screen. typeid on the dereferenced pointer gives the
// class of the actual object, provided Node has a virtual function.
std::string RunReport::screenOf(const engine::Scene* scene) {
  if (!scene || scene->getChildren().empty()) return "";
  const engine::Node* screen = scene->getChildren().front();
  return demangled(typeid(*screen));
}

void RunReport::afterFrame(double frameMs) {
  watchScreens();
  watchBattle(frameMs);
}

void RunReport::watchScreens() {
  const engine::Scene* scene = engine::Director::instance().getRunningScene();
  // Transition scenes are passed over, so a screen is noted once its own scene is running, and one
  // time only while that scene stays.
  if (!scene || scene == lastScene_ || dynamic_cast<const engine::TransitionScene*>(scene)) return;
  const std::string name = screenOf(scene);
  if (name.empty()) return;  // a scene still being filled
  // Set only once a name was found, so a scene that is still empty is looked at again on the next
  // frame.
  lastScene_ = scene;
  screens_.push_back(name);
}

void RunReport::watchBattle(double frameMs) {
  MainGameScreen* battle = MainGameScreen::getInstance();
  if (!battle) {
    battleSeen_ = nullptr;
    // The last level has no result board: the final boss's fall leaves the
    // battle for the closing screen, and only that does.
    if (NextVersionScreen::getInstance() && !battles_.empty() && battles_.back().result == "running")
      battles_.back().result = "won";
    return;
  }
  DataUser* user = DataUser::shareInstance();
  if (battle != battleSeen_) {
    battleSeen_ = battle;
    // Order numbers are counted per battle, so those of the previous one must go.
    deadOrderNumbers_.clear();
    Battle record;
    auto& store = engine::KeyValueStore::instance();
    record.world = store.getInteger("CurrentWorld", 0);
    record.level = store.getInteger("CurrentLevelInWorld", 0);
    // Counted before this record is added: after battles on 1-1 and 1-2, a second one on 1-2 finds
    // one earlier record and becomes attempt 2.
    record.attempt =
        1 + static_cast<int>(std::count_if(battles_.begin(), battles_.end(), [&](const Battle& b) {
          return b.world == record.world && b.level == record.level;
        }));
    record.cashBefore = user->getCurMoneyMc();
    battles_.push_back(record);
  }
  // Taken after the push_back above, which may move the records and leave an earlier reference
  // dangling.
  Battle& current = battles_.back();
  // Frame times and cash come before the return below, so they go on being updated while the
  // result board is up; everything after it stops at the result.
  current.maxFrameMs = std::max(current.maxFrameMs, frameMs);
  current.frameMs.push_back(static_cast<float>(frameMs));
  current.cashAfter = user->getCurMoneyMc();
  if (current.result != "running") return;
  ++current.frames;
  // A dying monster can be seen in this state on many frames; collecting order numbers counts it
  // once.
  for (Monster* monster : battle->getMonsters())
    if (monster->getState() == STATE_DIE) deadOrderNumbers_.insert(monster->getOrderNumber());
  current.kills = static_cast<int>(deadOrderNumbers_.size());
  current.gateBlood = user->getCurGateBood();
  current.gateBloodMax = DataWareHouse::shareInstance()->getGateBlood(user->getCurGateBoodLevel());
  current.score = GlobalObject::shareInstance()->getTotalGainScore();
  current.scoreTotal = DataWareHouse::shareInstance()->getMaxScoreLevel();
  // Tested last, so the frame that brings up the board still updates kills, gate and score before
  // the record is settled.
  if (battle->getIsShowingLevelCompleted()) {
    current.result = "won";
    // The battle stored this level's grade before it showed the board.
    current.stars = user->getRewardStage(current.world, current.level);
  } else if (battle->getIsShowingGameOver()) {
    current.result = "lost";
  }
}

// The slowest frame time once the top hundredth is set aside. For 200 frames the index is (19800 +
// 99) / 100 - 1 = 197, the 198th smallest; for a single frame it is 0. It works on a copy because
// nth_element reorders its input.
double RunReport::Battle::p99FrameMs() const {
  if (frameMs.empty()) return 0;
  std::vector<float> sorted = frameMs;
  const size_t at = (sorted.size() * 99 + 99) / 100 - 1;  // nearest rank
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
  return sorted[at];
}

// Walks back from the newest battle, which must itself be a loss. Battles on other stages are
// skipped, and a win on the same stage ends the row. With `losses` 2, a loss on 1-2, a win on 1-1
// and another loss on 1-2 give true.
bool RunReport::lostInARow(const std::vector<Battle>& battles, int losses) {
  if (losses <= 0 || battles.empty() || battles.back().result != "lost") return false;
  const Battle& last = battles.back();
  int lost = 0;
  for (auto b = battles.rbegin(); b != battles.rend() && lost < losses; ++b) {
    if (b->world != last.world || b->level != last.level) continue;
    if (b->result == "won") break;
    lost += b->result == "lost";
  }
  return lost >= losses;
}

bool RunReport::won(int world, int level) const {
  return std::any_of(battles_.begin(), battles_.end(), [&](const Battle& b) {
    return b.result == "won" && b.world == world && b.level == level;
  });
}

// A battle that was left without a result keeps "running" and is not counted.
int RunReport::finishedBattles() const {
  return static_cast<int>(
      std::count_if(battles_.begin(), battles_.end(), [](const Battle& b) { return b.result != "running"; }));
}

std::string RunReport::toJson(unsigned long long frames, double wallSeconds) const {
  nlohmann::json battles = nlohmann::json::array();
  for (const Battle& b : battles_)
    battles.push_back({{"world", b.world},
                       {"level", b.level},
                       {"attempt", b.attempt},
                       {"result", b.result},
                       {"stars", b.stars},
                       {"gate_blood", b.gateBlood},
                       {"gate_blood_max", b.gateBloodMax},
                       {"kills", b.kills},
                       {"score", b.score},
                       {"score_total", b.scoreTotal},
                       {"cash_before", b.cashBefore},
                       {"cash_after", b.cashAfter},
                       {"game_seconds", b.frames / 60.0},
                       {"max_frame_ms", b.maxFrameMs},
                       {"p99_frame_ms", b.p99FrameMs()}});
  // The starting values also fix the number types: whole counts begin at 0, the seconds at 0.0.
  nlohmann::json totals = {{"battles", battles_.size()}, {"won", 0}, {"lost", 0}, {"stars", 0}, {"kills", 0},
                           {"game_seconds", 0.0}};
  for (const Battle& b : battles_) {
    // Each sum is read out, added to and stored again, because += on a JSON value appends to it
    // and throws for a number.
    if (b.result == "won") totals["won"] = totals["won"].get<int>() + 1;
    if (b.result == "lost") totals["lost"] = totals["lost"].get<int>() + 1;
    totals["stars"] = totals["stars"].get<int>() + b.stars;
    totals["kills"] = totals["kills"].get<int>() + b.kills;
    // Dividing by 60.0 turns steps into seconds without losing the fraction: 90 frames are 1.5 s.
    totals["game_seconds"] = totals["game_seconds"].get<double>() + b.frames / 60.0;
  }
  nlohmann::json report = {{"screen", screenOf(engine::Director::instance().getRunningScene())},
                           {"screens", screens_},
                           {"frames", frames},
                           {"wall_seconds", wallSeconds},
                           {"missing_assets", engine::missingAssetCount()},
                           {"error_lines", engine::errorLineCount()},
                           {"decodes", engine::TextureCache::instance().decodeCount()},
                           {"pictures_decoded", engine::TextureCache::instance().decodedPictureCount()},
                           {"battles", battles},
                           {"totals", totals}};
  return report.dump(2) + "\n";
}

// Replaces an earlier report at this path. False means the file could not be opened or not all of
// it could be written.
bool RunReport::write(const std::string& path, unsigned long long frames, double wallSeconds) const {
  std::ofstream out(path, std::ios::trunc);
  if (!out) return false;
  out << toJson(frames, wallSeconds);
  // A full disk shows only when the buffer goes out.
  out.close();
  return !out.fail();
}
