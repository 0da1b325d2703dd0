// What the generated movements show when the engine poses them: a fade-out
// reaches every picture (the engine gives each bone only its own opacity),
// and a thrown prop has left the hand once it is thrown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/MonsterKinds.h"
#include "engine/armature_data.h"

namespace {

namespace fs = std::filesystem;

engine::ArmatureData load(const std::string& file) {
  std::ifstream in(fs::path(GD_TEST_ASSET_ROOT) / "1024x768 Tiny" / "Monsters" / file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  engine::ArmatureFileData data;
  EXPECT_TRUE(engine::parseArmatureFile(text.str(), file, data)) << file;
  return data.armatures.empty() ? engine::ArmatureData{} : data.armatures.front();
}

engine::BonePose poseAt(const engine::ArmatureData& a, const std::string& movement, const std::string& bone,
                        int frame) {
  std::vector<engine::BonePose> poses;
  engine::evaluatePose(a, a.movement(movement), float(frame), poses);
  int i = a.boneIndex(bone);
  return i < 0 ? engine::BonePose{} : poses[size_t(i)];
}

bool shown(const engine::BonePose& p) { return p.display >= 0 && p.opacity > 0; }

TEST(GeneratedMotions, FadedOutDeathsLeaveNothingVisible) {
  for (const char* file :
       {"Worker.ExportJson", "Skating.ExportJson", "Bug.ExportJson", "Police.ExportJson"}) {
    engine::ArmatureData a = load(file);
    for (const char* death : {"die", "die_2", "die_fire", "die_lightning"}) {
      const engine::MovementData* m = a.movement(death);
      ASSERT_NE(m, nullptr) << file << "/" << death;
      for (const auto& bone : a.bones) {
        if (bone.displays.empty()) continue;
        EXPECT_FALSE(shown(poseAt(a, death, bone.name, m->duration)))
            << file << "/" << death << " " << bone.name;
      }
    }
  }
}

// The game launches its own javelin when "attack" completes and its own bomb
// at the "drop" event, so the one in the hand must be gone by then.
TEST(GeneratedMotions, ThrownPropsLeaveTheHand) {
  struct Case {
    const char *file, *prop;
    bool atEvent;  // gone at the movement's frame event, else at its end
  };
  for (const Case& c :
       {Case{"phong lao.ExportJson", "spear", false}, Case{"tau luon.ExportJson", "bomb", true}}) {
    engine::ArmatureData a = load(c.file);
    const engine::MovementData* m = a.movement("attack");
    ASSERT_NE(m, nullptr) << c.file;
    int when = m->duration;
    if (c.atEvent)
      for (const auto& keys : m->boneFrames)
        for (const auto& k : keys)
          if (!k.event.empty()) when = k.frame;
    EXPECT_TRUE(shown(poseAt(a, "attack", c.prop, 0))) << c.file;
    EXPECT_FALSE(shown(poseAt(a, "attack", c.prop, when))) << c.file;
  }
}

// The battle creates each kind by its record's armature name and plays a
// boss's death by the record's movement; both must be in the generated file.
TEST(GeneratedMotions, EveryKindsArmatureIsNamedByItsRecordAndABossHasItsDeath) {
  for (const MonsterKindInfo& info : kMonsterKinds) {
    const engine::ArmatureData a = load(armatureFileOf(info));
    EXPECT_EQ(a.name, info.armatureName);
    if (info.deathMovement) {
      EXPECT_NE(a.movement(info.deathMovement), nullptr) << info.deathMovement;
    }
  }
}

}  // namespace
