// Texture loading: sharing, misses, undecodable files, pixels decoded only
// when first drawn, asynchronous loads handed back to the main thread,
// detached callbacks, removal, and what a screen change keeps.
#include <chrono>
#include <thread>

#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "render_fixture.h"
#include "support/log_capture.h"

namespace render_test {
namespace {

// Asynchronous callbacks are delivered from the main loop, so a test that waits for one has to
// keep turning it; sleeping alone would wait in vain. The cache is a single instance that outlives
// each test.
class TextureCacheTest : public RenderTest {
 protected:
  // Runs frames until `done` or about two seconds pass.
  template <typename Done>
  bool pumpUntil(Done done) {
    // 400 turns of 5 ms make the two seconds. The condition is tested before each turn, so one
    // that already holds runs no frame.
    for (int i = 0; i < 400 && !done(); ++i) {
      Director::instance().mainLoop(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more, because the last turn may have been the one that fulfilled it.
    return done();
  }
  TextureCache& cache = TextureCache::instance();
};

// Asynchronous loads behave the same on the loader thread and, where there
// are no threads, one picture per main-loop turn.
class TextureCacheAsyncTest : public TextureCacheTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The default is saved before anything can skip, because TearDown runs after a skipped SetUp too
  // and puts it back. A build without threads shows itself by not taking the setting, and the
  // threaded variant is then skipped.
  void SetUp() override {
    TextureCacheTest::SetUp();
    defaultThreads_ = cache.loaderThreads();
    cache.setLoaderThreads(GetParam());
    if (cache.loaderThreads() != GetParam()) GTEST_SKIP() << "this build has no threads";
  }
  void TearDown() override {
    TextureCacheTest::TearDown();
    // Restored because the cache is shared: the mode set here would otherwise carry over into
    // later tests.
    cache.setLoaderThreads(defaultThreads_);
  }
  bool defaultThreads_ = true;
};

// For tests that depend on which turn decodes which picture, something a loader thread would leave
// to timing.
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
                           // Gives the variants readable names in the test report in place of 0
                           // and 1.
                           return info.param ? "Thread" : "MainLoopTurns";
                         });

TEST_F(TextureCacheTest, LoadsOnceAndSharesTheTexture) {
  writePicture("a.png", solidImage(8, 4, kRed));
  Texture* first = cache.addImage("a.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 8);
  EXPECT_EQ(first->height(), 4);
  // The same pointer, not merely an equal picture: the second call must find the cached texture.
  EXPECT_EQ(cache.addImage("a.png"), first);
  EXPECT_EQ(cache.getTextureForKey("a.png"), first);
  EXPECT_TRUE(near(first->image().pixelAt(3, 2), kRed));
}

TEST_F(TextureCacheTest, MissingIsReportedOnceAndUndecodableIsRefused) {
  EXPECT_EQ(cache.addImage("nothere.png"), nullptr);
  EXPECT_EQ(cache.addImage("nothere.png"), nullptr);
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"texture: nothere.png"});
  // A correct PNG signature with nonsense behind it, so the file looks like a picture from its
  // first bytes and fails only when its header is read.
  writeText("broken.png", "\x89PNG\r\n\x1a\nnot really");
  EXPECT_EQ(cache.addImage("broken.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("broken.png"), nullptr);
  EXPECT_EQ(missingAssetCount(), 1);  // present but broken is not missing
}

TEST_F(TextureCacheTest, JpegDecodes) {
  // The fixture pictures lie outside the directory the other tests write into.
  FileLookup::instance().setAssetRoot(GD_TEST_FIXTURES "/render");
  Texture* texture = cache.addImage("red16x8.jpg");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 16);
  EXPECT_EQ(texture->height(), 8);
  // JPEG is lossy, so the colour is compared with a tolerance of 8.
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
  // A caller may therefore finish its own setup after the request, knowing that the callback has
  // not run yet.
  EXPECT_EQ(calls, 0);  // never inside the call
  ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
  EXPECT_EQ(calledOn, mainThread);
  ASSERT_NE(delivered, nullptr);
  EXPECT_EQ(delivered, cache.getTextureForKey("async.png"));
  EXPECT_EQ(delivered->width(), 4);

  // Already cached: still called back later, on the main thread.
  calls = 0;
  // A cached texture could be handed over at once, but then callers would meet two different
  // orders of events. It takes the same deferred route as a real load.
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
  // Waiting finishes the loads but delivers nothing. It also works without threads, where a plain
  // turn would decode just one picture; after the wait a single turn hands over all three.
  ASSERT_TRUE(cache.waitForLoader(5));
  EXPECT_EQ(calls, 0);  // handed back only by a frame
  Director::instance().mainLoop(1 / 60.f);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(cache.waitForLoader(0));  // nothing left: no wait at all
}

TEST_P(TextureCacheAsyncTest, AsyncMissOrBrokenFileStillCallsBackWithNull) {
  startScene();
  writeText("broken.png", "garbage");
  // Two counters, so that the wait ends on any two deliveries and a texture that is wrongly not
  // null shows up in the check on nulls.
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
  // Just its address matters: it serves as the identity under which a callback is registered and
  // later detached.
  int owner = 0;
  bool aCalled = false, bCalled = false, kept = false;
  cache.addImageAsync("a.png", [&](Texture*) { aCalled = true; });
  cache.addImageAsync(
      "b.png", [&](Texture*) { bCalled = true; }, &owner);
  // A second callback on b.png without an owner. It must survive the detaching by owner, and its
  // arrival shows that b.png was delivered, so the detached callback had its chance to run.
  cache.addImageAsync("b.png", [&](Texture*) { kept = true; });
  cache.unbindImageAsync("a.png");
  cache.unbindImageAsyncForTarget(&owner);
  ASSERT_TRUE(pumpUntil([&] { return kept; }));
  // The loads themselves went on.
  ASSERT_TRUE(pumpUntil([&] { return cache.getTextureForKey("a.png") != nullptr; }));
  // One more turn, in case a.png reached the cache before its callbacks were due.
  Director::instance().mainLoop(1 / 60.f);
  EXPECT_FALSE(aCalled);
  EXPECT_FALSE(bCalled);

  bool all = false;
  cache.addImageAsync("b.png", [&](Texture*) { all = true; });
  cache.unbindAllImageAsync();
  // Nothing is left to wait for, so a fixed number of turns gives a wrongly kept callback time to
  // show itself.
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
  // After turn n exactly n pictures have been delivered, in the order they were asked for, so a
  // long queue is spread over frames instead of stalling one.
  for (size_t turn = 1; turn <= 3; ++turn) {
    Director::instance().mainLoop(1 / 60.f);
    EXPECT_EQ(order.size(), turn);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"t1.png", "t2.png", "t3.png"}));
  EXPECT_EQ(cache.pendingAsyncCount(), 0u);
}

TEST_F(TextureCacheTest, AskingReadsTheHeaderAndOnlyTheFirstUploadDecodes) {
  writePicture("lazy.png", solidImage(6, 3, kRed));
  // Compared with a starting value and not with zero, since the cache is shared and may have
  // decoded pictures before this test.
  const auto before = cache.decodeCount();
  Texture* texture = cache.addImage("lazy.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 6);
  EXPECT_EQ(texture->height(), 3);
  EXPECT_FALSE(texture->hasPixels());
  EXPECT_EQ(cache.decodeCount(), before);

  Scene* scene = startScene();
  // Finds the texture cached above, so the sprite and the local pointer share one object and the
  // checks on pixels below apply to both.
  Sprite* sprite = Sprite::create("lazy.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(100, 100);
  scene->addChild(sprite);
  // Positions count y upwards from the bottom and pixels count it downwards from the top, hence
  // 768 - 100.
  EXPECT_TRUE(near(frame().pixelAt(100, 768 - 100), kRed));
  EXPECT_EQ(cache.decodeCount(), before + 1);
  // The renderer holds its copy; ours is freed, and later frames decode nothing.
  EXPECT_FALSE(texture->hasPixels());
  EXPECT_TRUE(near(frame().pixelAt(100, 768 - 100), kRed));
  EXPECT_EQ(cache.decodeCount(), before + 1);

  // Another renderer decodes it again from the file.
  auto second = createOffscreenRenderer({1024, 768});
  // The sprite is still in the scene, so this turn has to draw it with a renderer that holds no
  // copy, after the decoded pixels were freed.
  Director::instance().setRenderer(second.get());
  Director::instance().mainLoop(1 / 60.f);
  Image shown;
  ASSERT_TRUE(second->readLastFrame(shown));
  EXPECT_TRUE(near(shown.pixelAt(100, 768 - 100), kRed));
  EXPECT_EQ(cache.decodeCount(), before + 2);
  // The director was given a plain pointer, and second is destroyed at the end of this test, so
  // the fixture's renderer must be back in place before that.
  Director::instance().setRenderer(renderer_.get());
}

TEST_F(TextureCacheTest, PicturesMadeInCodeKeepTheirPixelsAfterTheUpload) {
  Scene* scene = startScene();
  // No file stands behind this texture, unlike one from addImage, which may drop its pixels after
  // the upload.
  Texture* made = Texture::createWithImage(solidImage(4, 4, kBlue));
  ASSERT_NE(made, nullptr);
  Sprite* sprite = Sprite::createWithTexture(made);
  sprite->setPosition(50, 50);
  scene->addChild(sprite);
  EXPECT_TRUE(near(frame().pixelAt(50, 768 - 50), kBlue));
  // Nothing could decode them again.
  EXPECT_TRUE(made->hasPixels());
}

TEST_F(TextureCacheTest, AFileThatBreaksAfterItsHeaderWasReadDrawsNothingAndIsLoggedOnce) {
  writePicture("fragile.png", solidImage(8, 8, kRed));
  Texture* texture = cache.addImage("fragile.png");
  ASSERT_NE(texture, nullptr);
  std::string bytes;
  ASSERT_TRUE(FileLookup::readPath((root_ / "fragile.png").string(), bytes));
  // A PNG begins with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Cutting
  // at 40 keeps the size readable and breaks off in the chunk that follows.
  writeText("fragile.png", bytes.substr(0, 40));  // the header survives, the pixels do not

  testsupport::LogCapture log;
  Scene* scene = startScene();
  // Succeeds in spite of the damage, because the texture is already cached with its size.
  Sprite* sprite = Sprite::create("fragile.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(100, 100);
  scene->addChild(sprite);
  const auto before = cache.decodeCount();
  EXPECT_TRUE(near(frame().pixelAt(100, 768 - 100), kBlack));
  EXPECT_TRUE(near(frame().pixelAt(100, 768 - 100), kBlack));
  // The failed attempt counts as a decode. Two frames were drawn, so a retry in each would give
  // before + 2.
  EXPECT_EQ(cache.decodeCount(), before + 1);  // not tried again every frame
  int complaints = 0;
  for (const auto& line : log.lines()) complaints += line.text().find("fragile.png") != std::string::npos;
  EXPECT_EQ(complaints, 1);
  // The file is there, so its failure belongs in the log and not in the list of missing assets.
  EXPECT_EQ(missingAssetCount(), 0);
}

TEST_F(TextureCacheTest, AJpegHeaderBehindLargeMetadataIsStillFound) {
  std::string jpeg;
  ASSERT_TRUE(FileLookup::readPath(GD_TEST_FIXTURES "/render/red16x8.jpg", jpeg));
  // An application segment of 12000 bytes right after the start marker.
  const size_t length = 12000;
  std::string segment = "\xFF\xE1";
  // The length is stored high byte first and counts its own two bytes but not the marker. 12000 is
  // 0x2EE0, so the bytes are 2E and E0, followed by 11998 of filler.
  segment += char(length >> 8);
  segment += char(length & 0xFF);
  segment += std::string(length - 2, 'x');
  // The first two bytes are the start marker, which must stay in front. The picture's size now
  // lies more than 12000 bytes into the file, beyond the reach of a reader that looks at a short
  // first block.
  writeText("tagged.jpg", jpeg.substr(0, 2) + segment + jpeg.substr(2));
  Texture* texture = cache.addImage("tagged.jpg");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 16);
  EXPECT_EQ(texture->height(), 8);
  EXPECT_TRUE(near(texture->image().pixelAt(8, 4), {220, 30, 30, 255}, 8));
}

TEST_F(TextureCacheTest, TrimmingKeepsWhatIsInUseAndTheMostRecentlyAskedForWithinTheBudget) {
  // 16 x 16 pictures are 1024 bytes decoded.
  for (const char* name : {"old.png", "middle.png", "recent.png", "held.png"})
    writePicture(name, solidImage(16, 16, kRed));
  writePicture("big.png", solidImage(64, 64, kRed));
  Sprite* holder = Sprite::create("held.png");  // asked for first, and in use
  ASSERT_NE(holder, nullptr);
  // The test's own reference keeps the sprite, and through it the texture, in use until the
  // release at the end.
  holder->retain();
  for (const char* name : {"old.png", "middle.png", "recent.png"}) ASSERT_NE(cache.addImage(name), nullptr);
  // The order of asking is now held, middle, recent, old, from oldest to newest.
  ASSERT_EQ(cache.addImage("old.png"), cache.getTextureForKey("old.png"));  // asked for again: recent now

  // Sizes count as decoded even though only headers were read. held, old and recent make exactly
  // 3072 bytes, which still fits, so middle is the one to go.
  cache.trimToBudget(3 * 1024);  // the one in use counts too
  EXPECT_NE(cache.getTextureForKey("held.png"), nullptr);
  EXPECT_NE(cache.getTextureForKey("old.png"), nullptr);
  EXPECT_NE(cache.getTextureForKey("recent.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("middle.png"), nullptr);

  // With 3071 bytes, held and old take 2048 and recent would bring the sum to 3072, one too many.
  // The lookups above touched recent after old, yet recent goes: getTextureForKey does not count
  // as asking.
  cache.trimToBudget(3 * 1024 - 1);  // one fits beside it, the older one goes
  EXPECT_NE(cache.getTextureForKey("old.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("recent.png"), nullptr);

  // A big recent one that does not fit takes the older ones with it.
  ASSERT_NE(cache.addImage("big.png"), nullptr);
  // big needs 64 x 64 x 4 = 16384 bytes. old would still fit beside held, but it is older than the
  // first picture that did not fit, so it goes as well.
  cache.trimToBudget(3 * 1024);
  EXPECT_EQ(cache.getTextureForKey("big.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("old.png"), nullptr);

  // In use beyond the budget: kept all the same.
  cache.trimToBudget(0);
  EXPECT_EQ(cache.textureCount(), 1u);
  EXPECT_NE(cache.getTextureForKey("held.png"), nullptr);
  holder->release();
}

TEST_F(TextureCacheTest, APictureMarkedWantedOutlastsNewerOnesWhenTrimming) {
  // 16 x 16 pictures are 1024 bytes decoded; the budget holds two.
  for (const char* name : {"wanted.png", "other.png", "arrived.png"})
    writePicture(name, solidImage(16, 16, kRed));
  for (const char* name : {"wanted.png", "other.png"}) ASSERT_NE(cache.addImage(name), nullptr);
  // Renews the place of wanted as if it had been asked for again, which leaves other as the
  // oldest.
  cache.markWanted("wanted.png");
  cache.markWanted("never-cached.png");  // nothing to keep, and nothing loaded or reported
  EXPECT_EQ(cache.getTextureForKey("never-cached.png"), nullptr);
  EXPECT_EQ(missingAssetCount(), 0);

  ASSERT_NE(cache.addImage("arrived.png"), nullptr);
  // 2048 bytes hold arrived, the newest, and wanted. Without the mark, other would have stayed
  // instead of wanted.
  cache.trimToBudget(2 * 1024);
  EXPECT_NE(cache.getTextureForKey("wanted.png"), nullptr) << "the oldest ask went, though it was wanted";
  EXPECT_NE(cache.getTextureForKey("arrived.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("other.png"), nullptr);
  EXPECT_EQ(cache.textureCount(), 2u);
}

TEST_P(TextureCacheAsyncTest, LoadsDecodeAheadOnlyWhileARendererIsSet) {
  startScene();
  writePicture("drawn.png", solidImage(8, 8, kRed));
  writePicture("logic.png", solidImage(8, 8, kRed));
  const auto before = cache.decodeCount();
  Texture* drawn = nullptr;
  cache.addImageAsync("drawn.png", [&](Texture* t) { drawn = t; });
  ASSERT_TRUE(pumpUntil([&] { return drawn != nullptr; }));
  // No sprite draws this picture, so nothing has uploaded it and freed the pixels the loader
  // prepared.
  EXPECT_TRUE(drawn->hasPixels());
  EXPECT_EQ(cache.decodeCount(), before + 1);

  // With no renderer set nothing will be drawn, so the load stops at the header: the size is known
  // and no decode is spent.
  Director::instance().setRenderer(nullptr);
  Texture* logic = nullptr;
  cache.addImageAsync("logic.png", [&](Texture* t) { logic = t; });
  ASSERT_TRUE(pumpUntil([&] { return logic != nullptr; }));
  EXPECT_EQ(logic->width(), 8);
  EXPECT_FALSE(logic->hasPixels());
  EXPECT_EQ(cache.decodeCount(), before + 1);

  // Asked for again where something draws: the loader decodes it ahead.
  Director::instance().setRenderer(renderer_.get());
  bool again = false;
  // The texture is cached already but has no pixels. The same object must come back, now filled,
  // at the cost of one more decode.
  cache.addImageAsync("logic.png", [&](Texture* t) { again = t == logic; });
  ASSERT_TRUE(pumpUntil([&] { return again; }));
  EXPECT_TRUE(logic->hasPixels());
  EXPECT_EQ(cache.decodeCount(), before + 2);
}

TEST_F(TextureCacheNoThreadsTest, PixelsArrivingAfterTheFirstDrawAreNotKept) {
  Scene* scene = startScene();
  writePicture("first.png", solidImage(8, 8, kGreen));
  writePicture("late.png", solidImage(8, 8, kRed));
  int delivered = 0;
  // The order matters: first.png takes the earliest loader turn, so late.png is still waiting when
  // the sprite below is drawn.
  for (const char* name : {"first.png", "late.png"})
    cache.addImageAsync(name, [&](Texture*) { ++delivered; });
  // Drawn before the loader's turn comes to it: decoded and uploaded on the spot.
  Sprite* sprite = Sprite::create("late.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(100, 100);
  scene->addChild(sprite);
  EXPECT_TRUE(near(frame().pixelAt(100, 768 - 100), kRed));
  // By now the renderer has its copy of late.png. Pixels that the loader brings afterwards would
  // only take up memory, so the texture must not keep them.
  ASSERT_TRUE(pumpUntil([&] { return delivered == 2; }));
  EXPECT_FALSE(sprite->getTexture()->hasPixels());
}

TEST_F(TextureCacheTest, RemovingUnusedKeepsWhatSpritesHold) {
  writePicture("held.png", solidImage(2, 2, kRed));
  writePicture("loose.png", solidImage(2, 2, kRed));
  Sprite* sprite = Sprite::create("held.png");
  ASSERT_NE(sprite, nullptr);
  // Keeps the sprite alive to the end of the test, so held.png has a user besides the cache while
  // loose.png has none.
  sprite->retain();
  ASSERT_NE(cache.addImage("loose.png"), nullptr);
  cache.removeUnusedTextures();
  EXPECT_NE(cache.getTextureForKey("held.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("loose.png"), nullptr);
  // Removal by name, unlike the removal of unused textures, also takes one that is in use. The
  // cache gives up its own reference, and a later request for the name would have to load it anew.
  cache.removeTextureForKey("held.png");
  EXPECT_EQ(cache.getTextureForKey("held.png"), nullptr);
  EXPECT_EQ(sprite->getTexture()->width(), 2);  // the sprite's reference keeps it alive
  sprite->release();
}

}  // namespace
}  // namespace render_test
