// Texture loading: sharing, misses, undecodable files, asynchronous loads
// handed back to the main thread, detached callbacks, removal.
#include <chrono>
#include <thread>

#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace render_test {
namespace {

class TextureCacheTest : public RenderTest {
 protected:
  // Runs frames until `done` or about two seconds pass.
  template <typename Done>
  bool pumpUntil(Done done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      Director::instance().mainLoop(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  TextureCache& cache = TextureCache::instance();
};

// Asynchronous loads behave the same on the loader thread and, where there
// are no threads, one picture per main-loop turn.
class TextureCacheAsyncTest : public TextureCacheTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TextureCacheTest::SetUp();
    defaultThreads_ = cache.loaderThreads();
    cache.setLoaderThreads(GetParam());
    if (cache.loaderThreads() != GetParam()) GTEST_SKIP() << "this build has no threads";
  }
  void TearDown() override {
    TextureCacheTest::TearDown();
    cache.setLoaderThreads(defaultThreads_);
  }
  bool defaultThreads_ = true;
};

class TextureCacheNoThreadsTest : public TextureCacheTest {
 protected:
  void SetUp() override {
    TextureCacheTest::SetUp();
    defaultThreads_ = cache.loaderThreads();
    cache.setLoaderThreads(false);
  }
  void TearDown() override {
    TextureCacheTest::TearDown();
    cache.setLoaderThreads(defaultThreads_);
  }
  bool defaultThreads_ = true;
};

INSTANTIATE_TEST_SUITE_P(Loader, TextureCacheAsyncTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Thread" : "MainLoopTurns";
                         });

TEST_F(TextureCacheTest, LoadsOnceAndSharesTheTexture) {
  writePicture("a.png", solidImage(8, 4, kRed));
  Texture* first = cache.addImage("a.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 8);
  EXPECT_EQ(first->height(), 4);
  EXPECT_EQ(cache.addImage("a.png"), first);
  EXPECT_EQ(cache.getTextureForKey("a.png"), first);
  EXPECT_TRUE(near(first->image().pixelAt(3, 2), kRed));
}

TEST_F(TextureCacheTest, MissingIsReportedOnceAndUndecodableIsRefused) {
  EXPECT_EQ(cache.addImage("nothere.png"), nullptr);
  EXPECT_EQ(cache.addImage("nothere.png"), nullptr);
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"texture: nothere.png"});
  writeText("broken.png", "\x89PNG\r\n\x1a\nnot really");
  EXPECT_EQ(cache.addImage("broken.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("broken.png"), nullptr);
  EXPECT_EQ(missingAssetCount(), 1);  // present but broken is not missing
}

TEST_F(TextureCacheTest, JpegDecodes) {
  FileLookup::instance().setAssetRoot(GD_TEST_FIXTURES "/render");
  Texture* texture = cache.addImage("red16x8.jpg");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 16);
  EXPECT_EQ(texture->height(), 8);
  EXPECT_TRUE(near(texture->image().pixelAt(8, 4), {220, 30, 30, 255}, 8));
}

TEST_P(TextureCacheAsyncTest, AsyncCallbackRunsOnTheMainThreadWithTheTexture) {
  startScene();
  writePicture("async.png", solidImage(4, 4, kBlue));
  const auto mainThread = std::this_thread::get_id();
  std::thread::id calledOn;
  Texture* delivered = nullptr;
  int calls = 0;
  cache.addImageAsync("async.png", [&](Texture* t) {
    calledOn = std::this_thread::get_id();
    delivered = t;
    ++calls;
  });
  EXPECT_EQ(calls, 0);  // never inside the call
  ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
  EXPECT_EQ(calledOn, mainThread);
  ASSERT_NE(delivered, nullptr);
  EXPECT_EQ(delivered, cache.getTextureForKey("async.png"));
  EXPECT_EQ(delivered->width(), 4);

  // Already cached: still called back later, on the main thread.
  calls = 0;
  cache.addImageAsync("async.png", [&](Texture* t) {
    delivered = t;
    ++calls;
  });
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
  EXPECT_EQ(delivered, cache.getTextureForKey("async.png"));
  EXPECT_EQ(cache.pendingAsyncCount(), 0u);
}

TEST_P(TextureCacheAsyncTest, AfterWaitingForTheLoaderTheNextFrameDeliversEveryLoad) {
  startScene();
  for (const char* name : {"w1.png", "w2.png", "w3.png"}) writePicture(name, solidImage(64, 64, kRed));
  int calls = 0;
  for (const char* name : {"w1.png", "w2.png", "w3.png"})
    cache.addImageAsync(name, [&](Texture* t) { calls += t != nullptr; });
  ASSERT_TRUE(cache.waitForLoader(5));
  EXPECT_EQ(calls, 0);  // handed back only by a frame
  Director::instance().mainLoop(1 / 60.f);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(cache.waitForLoader(0));  // nothing left: no wait at all
}

TEST_P(TextureCacheAsyncTest, AsyncMissOrBrokenFileStillCallsBackWithNull) {
  startScene();
  writeText("broken.png", "garbage");
  int calls = 0, nulls = 0;
  for (const char* name : {"absent.png", "broken.png"})
    cache.addImageAsync(name, [&](Texture* t) {
      nulls += t == nullptr;
      ++calls;
    });
  ASSERT_TRUE(pumpUntil([&] { return calls == 2; }));
  EXPECT_EQ(nulls, 2);
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"texture: absent.png"});
}

TEST_P(TextureCacheAsyncTest, DetachedCallbacksNeverRun) {
  startScene();
  writePicture("a.png", solidImage(2, 2, kRed));
  writePicture("b.png", solidImage(2, 2, kRed));
  int owner = 0;
  bool aCalled = false, bCalled = false, kept = false;
  cache.addImageAsync("a.png", [&](Texture*) { aCalled = true; });
  cache.addImageAsync(
      "b.png", [&](Texture*) { bCalled = true; }, &owner);
  cache.addImageAsync("b.png", [&](Texture*) { kept = true; });
  cache.unbindImageAsync("a.png");
  cache.unbindImageAsyncForTarget(&owner);
  ASSERT_TRUE(pumpUntil([&] { return kept; }));
  // The loads themselves went on.
  ASSERT_TRUE(pumpUntil([&] { return cache.getTextureForKey("a.png") != nullptr; }));
  Director::instance().mainLoop(1 / 60.f);
  EXPECT_FALSE(aCalled);
  EXPECT_FALSE(bCalled);

  bool all = false;
  cache.addImageAsync("b.png", [&](Texture*) { all = true; });
  cache.unbindAllImageAsync();
  for (int i = 0; i < 5; ++i) Director::instance().mainLoop(1 / 60.f);
  EXPECT_FALSE(all);
}

TEST_F(TextureCacheNoThreadsTest, EachMainLoopTurnDecodesOnePicture) {
  startScene();
  std::vector<std::string> order;
  for (const char* name : {"t1.png", "t2.png", "t3.png"}) {
    writePicture(name, solidImage(8, 8, kGreen));
    cache.addImageAsync(name, [&order, name](Texture* t) {
      if (t) order.push_back(name);
    });
  }
  for (size_t turn = 1; turn <= 3; ++turn) {
    Director::instance().mainLoop(1 / 60.f);
    EXPECT_EQ(order.size(), turn);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"t1.png", "t2.png", "t3.png"}));
  EXPECT_EQ(cache.pendingAsyncCount(), 0u);
}

TEST_F(TextureCacheTest, RemovingUnusedKeepsWhatSpritesHold) {
  writePicture("held.png", solidImage(2, 2, kRed));
  writePicture("loose.png", solidImage(2, 2, kRed));
  Sprite* sprite = Sprite::create("held.png");
  ASSERT_NE(sprite, nullptr);
  sprite->retain();
  ASSERT_NE(cache.addImage("loose.png"), nullptr);
  cache.removeUnusedTextures();
  EXPECT_NE(cache.getTextureForKey("held.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("loose.png"), nullptr);
  cache.removeTextureForKey("held.png");
  EXPECT_EQ(cache.getTextureForKey("held.png"), nullptr);
  EXPECT_EQ(sprite->getTexture()->width(), 2);  // the sprite's reference keeps it alive
  sprite->release();
}

}  // namespace
}  // namespace render_test
