/*
 * Tests reading particle settings from plist data and the life of the particles they produce.
 * Plist text is built in place, and systems are made from a config or from files written by the
 * test, then added to a scene that is stepped at 60 frames a second. Timing is checked through
 * particle counts, and movement through the triangles a RecordingRenderer receives when a system
 * is visited directly.
 */
#include "engine/particle_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/plist.h"
#include "recording_renderer.h"
#include "render_fixture.h"

namespace {

using namespace engine;
using render_test::RenderTest;

std::string particlePlist(const std::string& entries) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}
// std::to_string writes six decimals, so whole numbers such as the emitter type also reach the
// reader as reals, and anything finer than a millionth would be lost.
std::string real(const char* key, double v) {
  return std::string("<key>") + key + "</key><real>" + std::to_string(v) + "</real>";
}

// Starts a scene for each test and offers shortcuts to build a config, add a system and advance
// time.
class ParticleSystemTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    scene = startScene({64, 48});
  }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) Director::instance().mainLoop(1 / 60.f);
  }
  // The null texture is fine here, since these tests look at counts and positions. The scene holds
  // the system, so a system that removes itself must not be used through this pointer afterwards.
  ParticleSystem* add(const ParticleConfig& config) {
    ParticleSystem* system = ParticleSystem::createWithConfig(config, nullptr);
    scene->addChild(system);
    return system;
  }
  // The emission rate follows from the first two values, max / life particles a second. A duration
  // of -1 means the emitter does not stop by itself.
  ParticleConfig steady(int max, float life, float duration) {
    ParticleConfig c;
    c.maxParticles = max;
    c.life = life;
    c.duration = duration;
    c.startSize = 4;
    return c;
  }
  Scene* scene = nullptr;
};

// A particle count of 1e9 is cut to the system's limit and a red of 3 to 1. The larger radius is
// where particles start and the smaller where they end. The last check passes a number instead of
// a dictionary, which must be refused.
TEST(ParticleConfigRead, MapsTheCommonKeysAndClampsNonsense) {
  Value plist =
      parsePlist(particlePlist(real("emitterType", 1) + real("duration", -1) + real("maxParticles", 1e9) +
                               real("particleLifespan", 2) + real("maxRadius", 80) + real("minRadius", 5) +
                               real("rotatePerSecond", 90) + real("startColorRed", 3) +
                               "<key>blendFuncSource</key><integer>770</integer>"
                               "<key>blendFuncDestination</key><integer>1</integer>"
                               "<key>textureFileName</key><string>fire.png</string>"),
                 "fire.plist");
  resetDiagnostics();
  ParticleConfig c;
  ASSERT_TRUE(readParticleConfig(plist, "fire.plist", c));
  EXPECT_EQ(c.mode, ParticleConfig::Mode::Radius);
  EXPECT_EQ(c.duration, -1);
  EXPECT_EQ(c.maxParticles, ParticleSystem::kMaxParticles);
  EXPECT_EQ(c.startRadius, 80);
  EXPECT_EQ(c.endRadius, 5);
  EXPECT_EQ(c.startColor.r, 1);
  EXPECT_TRUE(c.additive);
  EXPECT_EQ(c.textureFileName, "fire.png");
  EXPECT_FALSE(readParticleConfig(Value(3), "odd.plist", c));
}

TEST_F(ParticleSystemTest, EmitsAtMaxOverLifeStopsAtItsDurationAndRemovesItself) {
  ParticleSystem* system = add(steady(10, 1, 0.5f));
  system->setAutoRemoveOnFinish(true);
  // Half a second at 10 particles a second gives 5; the margin of 1 allows for where the fractions
  // of a particle fall.
  step(30);
  EXPECT_NEAR(system->getParticleCount(), 5, 1);
  EXPECT_FALSE(system->isActive());
  int alive = system->getParticleCount();
  step(30);
  EXPECT_LE(system->getParticleCount(), alive);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  // The last particle is born at about 0.5 s and lives 1 s. The steps so far reach 1 s, and these
  // 40 go to 1.67 s, past the last death. From then on only the scene is asked, not the system.
  step(40);
  EXPECT_EQ(scene->getChildrenCount(), 0u);  // last particle gone
}

TEST_F(ParticleSystemTest, EndlessEmitterStaysFullAndResetStartsAgain) {
  ParticleSystem* system = add(steady(8, 0.5f, -1));
  // Ten seconds are twenty lifetimes, long enough for births and deaths to settle at the full
  // count.
  step(600);
  EXPECT_TRUE(system->isActive());
  EXPECT_EQ(system->getParticleCount(), 8);
  system->stopSystem();
  // 40 frames are 0.67 s, longer than the 0.5 s a particle lives, so nothing emitted before the
  // stop can remain.
  step(40);
  EXPECT_EQ(system->getParticleCount(), 0);
  system->resetSystem();
  // At 16 particles a second, 10 frames are enough for two or more.
  step(10);
  EXPECT_GT(system->getParticleCount(), 0);
}

// Particle centres from a drawn batch (two triangles per particle).
std::vector<Vec2> centres(const RecordingRenderer& recorder) {
  std::vector<Vec2> out;
  // Adding 5 to i instead of subtracting it from the size keeps the unsigned arithmetic from
  // wrapping when nothing was drawn.
  for (size_t i = 0; i + 5 < recorder.triangles.size(); i += 6)
    out.push_back((recorder.triangles[i].position + recorder.triangles[i + 5].position) / 2);
  return out;
}

TEST_F(ParticleSystemTest, GravityAndRadiusModesMoveParticles) {
  // Both emit one particle a frame (max / life = 60 a second).
  ParticleConfig falling = steady(600, 10, -1);
  falling.gravity = {0, -100};
  ParticleSystem* gravity = add(falling);
  ParticleConfig spiral = steady(60, 1, -1);
  spiral.mode = ParticleConfig::Mode::Radius;
  spiral.startRadius = 100;
  spiral.endRadius = 0;
  spiral.rotatePerSecond = 90;
  ParticleSystem* radius = add(spiral);
  // One step more than the spiral's life of 60 frames, so its particles cover the whole way in.
  // The radius shrinks by 100 / 60, about 1.7 a frame, which puts the newest above 95 and the
  // oldest below 5.
  step(61);

  RecordingRenderer recorder;
  gravity->visit(recorder, AffineTransform::identity(), true);
  float lowest = 0;
  for (Vec2 c : centres(recorder)) lowest = std::min(lowest, c.y);
  // In numbers, 100 / 3600 * 1891 is about 52.5. The formula holds when speed is updated before
  // position; the other order would give about 50.8, outside the margin.
  EXPECT_NEAR(lowest, -52.5, 1);  // the oldest: g dt^2 n(n+1)/2 after n = 61 steps

  // Empties the recorder, so the falling particles do not mix with the spiral's.
  recorder.beginFrame({});
  radius->visit(recorder, AffineTransform::identity(), true);
  // The starting values lie on the failing side of both checks, so a system that draws nothing
  // fails.
  float inner = 1000, outer = 0;
  for (Vec2 c : centres(recorder)) {
    inner = std::min(inner, c.length());
    outer = std::max(outer, c.length());
  }
  EXPECT_GT(outer, 95);  // the newest is still near the start radius
  EXPECT_LT(inner, 5);   // the oldest has spun in to the end radius
}

TEST_F(ParticleSystemTest, MissingFilesAreReportedAndAMissingTextureDrawsColouredSquares) {
  // Without its plist there is no system at all, while a missing texture still gives a working one
  // with a null texture. Both are listed as missing, each with its kind in front.
  EXPECT_EQ(ParticleSystem::create("none.plist"), nullptr);
  writeText("spark.plist", particlePlist(real("maxParticles", 3) + real("particleLifespan", 1) +
                                         real("startParticleSize", 8) + real("duration", -1) +
                                         "<key>textureFileName</key><string>spark.png</string>"));
  ParticleSystem* system = ParticleSystem::create("spark.plist");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getTexture(), nullptr);
  EXPECT_EQ(missingAssets(), (std::vector<std::string>{"plist: none.plist", "texture: spark.png"}));
  writePicture("spark.png", render_test::solidImage(4, 4, render_test::kGreen));
  // The picture was looked up before it existed, so the lookup cache is emptied to have the new
  // file found.
  FileLookup::instance().purgeCache();
  ParticleSystem* textured = ParticleSystem::create("spark.plist");
  EXPECT_NE(textured->getTexture(), nullptr);
  scene->addChild(system);
  step(30);
  RecordingRenderer recorder;
  system->visit(recorder, AffineTransform::identity(), true);
  EXPECT_EQ(recorder.triangles.size(), 6u * size_t(system->getParticleCount()));
}

// Bursts are made during play: after its first read a particle file is not
// read again, so a file changed or gone since does not change what is made.
TEST_F(ParticleSystemTest, AParticleFileIsReadOnce) {
  writePicture("dot.png", render_test::solidImage(4, 4, render_test::kGreen));
  writeText("burst.plist", particlePlist(real("maxParticles", 7) + real("particleLifespan", 1) +
                                         "<key>textureFileName</key><string>dot.png</string>"));
  ASSERT_TRUE(ParticleSystem::preload("burst.plist"));
  // With the file gone, create can succeed only from what preload kept.
  std::filesystem::remove(root_ / "burst.plist");
  ParticleSystem* burst = ParticleSystem::create("burst.plist");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getTotalParticles(), 7);
  EXPECT_NE(burst->getTexture(), nullptr);
  EXPECT_TRUE(missingAssets().empty());
}

}  // namespace
