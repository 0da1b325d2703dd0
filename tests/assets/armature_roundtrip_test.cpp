// The generated skeletal files load with the engine's reader, carry every
// movement the game plays, show only frames their atlases hold, and loop or
// fire frame events exactly where the behaviours rely on it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/armature_data.h"
#include "engine/plist.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty string, so
// the failure surfaces in whatever parses the text.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Pixel rectangle of a frame on its atlas page; the right and bottom edges, x + w and y + h, lie
// just outside it.
struct Rect {
  int x, y, w, h;
};

// One atlas reduced to its declared size and its frames by name, which is what the containment and
// overlap checks need.
struct AtlasPage {
  int width = 0, height = 0;
  std::map<std::string, Rect> frames;
};

AtlasPage readAtlas(const fs::path& plist) {
  AtlasPage page;
  engine::Value atlas = engine::parsePlist(slurp(plist), plist.filename().string());
  for (const auto& [name, frame] : atlas["frames"].asMap()) {
    Rect r{};
    // A frame is kept only when all four numbers parse, as in "{{2,4},{30,40}}". One that does not
    // is left out, so a display using it is later reported as not found.
    if (std::sscanf(frame["frame"].asString().c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4)
      page.frames[name] = r;
  }
  // If the size does not parse, width and height stay 0 and the page's non-empty frames fail the
  // bounds check.
  std::sscanf(atlas["metadata"]["size"].asString().c_str(), "{%d,%d}", &page.width, &page.height);
  return page;
}

// A skeletal file's parsed data together with the atlas pages it lists, in the same order.
struct Loaded {
  engine::ArmatureFileData data;
  std::vector<AtlasPage> pages;
};

// Every .ExportJson under the asset root, by file name.
const std::map<std::string, Loaded>& generated() {
  // The static is filled on the first call and shared by the tests afterwards, so the files are
  // parsed once and pointers into the map stay valid for the whole run.
  static const std::map<std::string, Loaded> all = [] {
    std::map<std::string, Loaded> out;
    for (const auto& e : fs::recursive_directory_iterator(GD_TEST_ASSET_ROOT)) {
      if (e.path().extension() != ".ExportJson") continue;
      Loaded l;
      std::string name = e.path().filename().string();
      EXPECT_TRUE(engine::parseArmatureFile(slurp(e.path()), name, l.data)) << name;
      // Atlas names are resolved against the folder of the skeletal file, not the asset root.
      for (const std::string& atlas : l.data.atlases)
        l.pages.push_back(readAtlas(e.path().parent_path() / atlas));
      out[name] = std::move(l);
    }
    return out;
  }();
  return all;
}

// Gives null for an unknown file or armature, so callers report a missing name at any level in the
// same way.
const engine::MovementData* findMovement(const std::string& file, const std::string& armature,
                                         const std::string& movement) {
  auto it = generated().find(file);
  if (it == generated().end()) return nullptr;
  for (const auto& a : it->second.data.armatures)
    if (a.name == armature) return a.movement(movement);
  return nullptr;
}

// Events are stored per bone, so they are collected from every bone and then ordered by frame.
// Frames 5 and 20 on one bone and 10 on another come out as 5, 10, 20.
std::vector<std::string> eventsOf(const engine::MovementData& m) {
  std::vector<std::pair<int, std::string>> events;
  for (const auto& keys : m.boneFrames)
    for (const auto& k : keys)
      if (!k.event.empty()) events.push_back({k.frame, k.event});
  // The stable sort keeps events on the same frame in bone order, which makes the comparison with
  // an expected list repeatable.
  std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (auto& e : events) names.push_back(e.second);
  return names;
}

// Reads the manifest line by line and looks up each armature entry in the parsed files; lines with
// other prefixes are skipped.
TEST(GeneratedArmatures, EveryManifestMovementExists) {
  std::ifstream manifest(std::string(GD_TEST_SOURCE_DIR) + "/assets/manifest/monsters.txt");
  ASSERT_TRUE(manifest) << "monsters.txt";
  std::string line;
  int checked = 0;
  while (std::getline(manifest, line)) {
    if (line.rfind("armature:", 0) != 0) continue;
    std::string rest = line.substr(9);
    // Adding 11 skips ".ExportJson" and lands on the slash. For "Worker.ExportJson/Worker/walk"
    // fileEnd is 6 + 11 = 17 and armatureEnd is 24, which gives the file "Worker.ExportJson", the
    // armature "Worker" and the movement "walk".
    size_t fileEnd = rest.find(".ExportJson/") + 11;
    size_t armatureEnd = rest.find('/', fileEnd + 1);
    std::string file = rest.substr(0, fileEnd),
                armature = rest.substr(fileEnd + 1, armatureEnd - fileEnd - 1);
    EXPECT_NE(findMovement(file, armature, rest.substr(armatureEnd + 1)), nullptr) << line;
    ++checked;
  }
  // Without this, a manifest holding no armature lines would pass without having checked anything.
  EXPECT_GT(checked, 0);
}

TEST(GeneratedArmatures, DisplaysComeFromTheirAtlasesAndPagesDoNotOverlap) {
  ASSERT_FALSE(generated().empty());
  for (const auto& [file, loaded] : generated()) {
    for (const auto& page : loaded.pages) {
      std::vector<Rect> rects;
      for (const auto& [name, r] : page.frames) {
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= page.width && r.y + r.h <= page.height)
            << file << " " << name;
        // Each frame is compared with the earlier ones on the same page, which covers every pair
        // once. The strict comparisons let neighbours touch: a frame at x 0 with width 10 does not
        // overlap one starting at x 10.
        for (const Rect& o : rects)
          EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
              << file << " " << name;
        rects.push_back(r);
      }
    }
    for (const auto& armature : loaded.data.armatures)
      for (const auto& bone : armature.bones)
        for (const auto& display : bone.displays) {
          // A display may come from any page of its own file; the atlases of other files are not
          // searched.
          bool found = std::any_of(loaded.pages.begin(), loaded.pages.end(),
                                   [&](const AtlasPage& p) { return p.frames.count(display.frame); });
          EXPECT_TRUE(found) << file << ": " << display.frame;
        }
  }
}

// Looping and frame events the behaviours depend on: a looping wait never
// completes, a once-only movement must, and volleys count their events.
struct Expectation {
  // The file and armature names must match exactly, including the spaces some of them contain.
  const char* file;
  const char* armature;
  const char* movement;
  bool loop;
  std::vector<std::string>
      events;  // in order; "*" accepts any count of unnamed-dependent events (at least one)
};

TEST(GeneratedArmatures, LoopsAndFrameEventsMatchTheBehaviours) {
  const std::string any = "*";
  const std::vector<std::string> rocket4(4, "rocket");
  // The list comes to 14 events: one start, twelve shots and one end.
  std::vector<std::string> fire = {"startFire"};
  fire.insert(fire.end(), 12, "fire");
  fire.push_back("endFire");
  std::vector<std::string> laser = {"addlaser", "laser", "laser", "laser", "laser", "endLaser"};
  std::vector<std::string> finalSkill = {"startFinal"};
  finalSkill.insert(finalSkill.end(), 7, "laser");
  const std::vector<Expectation> cases = {
      {"Worker.ExportJson", "Worker", "walk", true, {}},
      {"Worker.ExportJson", "Worker", "prepare_attack", false, {}},
      {"Harley.ExportJson", "Harley", "run", true, {}},
      {"giap.ExportJson", "giap", "attack", false, {any}},
      {"kamikaze.ExportJson", "kamikaze", "boom", false, {any}},
      {"Spider .ExportJson", "Spider ", "Walk", true, {}},
      {"NewAnimation.ExportJson", "NewAnimation", "Walk", true, {}},
      {"tau luon.ExportJson", "tau luon", "fly", true, {}},
      {"gobin.ExportJson", "gobin", "run home", true, {}},
      {"boss tank.ExportJson", "boss tank", "shield", false, {}},
      {"boss tank.ExportJson", "boss tank", "rocket", false, rocket4},
      {"boss tank.ExportJson", "boss tank", "fire", false, fire},
      {"boss tank.ExportJson", "boss tank", "attack AK", false, std::vector<std::string>(9, "shot")},
      {"Biozara 2.ExportJson", "Biozara 2", "Attack", false, std::vector<std::string>(8, "shot")},
      {"Biozara 2.ExportJson", "Biozara 2", "Attack_Musle", false, std::vector<std::string>(6, "rocket")},
      {"Biozara 2.ExportJson", "Biozara 2", "Stand by me", true, {}},
      {"Ninja.ExportJson", "Ninja", "Throw Kunai", false, std::vector<std::string>(10, "kunai")},
      {"Predator.ExportJson", "Predator", "Laser Skill", false, laser},
      {"Predator.ExportJson", "Predator", "Melee Attack", false, {"saw1", "saw", "saw", "saw"}},
      {"Final boss.ExportJson",
       "Final boss",
       "Bubble Poison",
       false,
       {"bubble1", "bubble2", "bubble3", "bubble4", "bubble5", "bubble6"}},
      {"Final boss.ExportJson", "Final boss", "Final skill", false, finalSkill},
      {"Final boss.ExportJson", "Final boss", "Stand Special", true, {}},
      {"gate_destroy.ExportJson", "gate_destroy", "destroy", false, {}},
      {"atomic bomb 01.ExportJson", "atomic bomb 01", "atomic_effect", false, {}},
      {"Drone Effect 01.ExportJson", "Drone Effect 01", "Drone 01", true, {}},
  };
  for (const Expectation& c : cases) {
    const engine::MovementData* m = findMovement(c.file, c.armature, c.movement);
    ASSERT_NE(m, nullptr) << c.file << "/" << c.movement;
    EXPECT_EQ(m->loop, c.loop) << c.file << "/" << c.movement;
    std::vector<std::string> events = eventsOf(*m);
    // The wildcard counts only as the sole entry. Any other list must match exactly in names,
    // order and number, and an empty list demands that the movement has no events.
    if (c.events.size() == 1 && c.events[0] == any)
      EXPECT_FALSE(events.empty()) << c.file << "/" << c.movement;
    else
      EXPECT_EQ(events, c.events) << c.file << "/" << c.movement;
  }
}

// Handlers stay registered through waiting movements, so those must carry no
// frame event, or a walking monster would hit the gate from afar.
TEST(GeneratedArmatures, WaitingMovementsCarryNoFrameEvents) {
  for (const auto& [file, loaded] : generated())
    for (const auto& armature : loaded.data.armatures)
      for (const auto& m : armature.movements) {
        // A movement counts as waiting when it loops, when its name starts with "die" or "Die", or
        // when "hit" occurs anywhere in the name. The match is case-sensitive.
        bool waiting = m.loop || m.name.rfind("die", 0) == 0 || m.name.rfind("Die", 0) == 0 ||
                       m.name.find("hit") != std::string::npos;
        if (waiting) {
          EXPECT_TRUE(eventsOf(m).empty()) << file << "/" << m.name;
        }
      }
}

}  // namespace
