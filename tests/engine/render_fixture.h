/*
 * Gives a drawing test its files, its renderer and a running scene, then hands back finished
 * frames as images to probe pixel by pixel. Setup points file lookup at the temporary directory; a
 * test then starts a scene, adds nodes and asks for a frame, which steps the director once and
 * reads the pixels back. The director, file lookup and caches are shared by the whole process, so
 * teardown empties what a test left in the director and caches.
 */
#pragma once
// Shared by the drawing tests: a temporary asset root with pictures written
// on the spot, and a director drawing into an off-screen frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/screenshot.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/view.h"
#include "support/temp_dir.h"

namespace render_test {

using namespace engine;

inline Image solidImage(int w, int h, Color4B c) {
  // The width is widened to size_t before multiplying, so the byte count is not computed in int.
  // Each pixel takes four bytes, in the order r, g, b, a.
  Image image{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = c.r, image.pixels[i + 1] = c.g, image.pixels[i + 2] = c.b, image.pixels[i + 3] = c.a;
  }
  return image;
}

// Rows count down from the top and there is no bounds check, so x and y must lie inside the image.
inline void setPixel(Image& image, int x, int y, Color4B c) {
  uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kClear{0, 0, 0, 0};

// Channels within a small tolerance: blending rounds differently per renderer.
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
  auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a))
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
           << ") want (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
           << int(expected.a) << ")";
  return ::testing::AssertionSuccess();
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileLookup::instance().setAssetRoot(root_.string());
    FileLookup::instance().setSearchPaths({});
    resetDiagnostics();
  }

  // The order matters: the director was given a raw pointer to the renderer, so it is reset before
  // the renderer is destroyed. Textures are dropped after both.
  void TearDown() override {
    TextureCache::instance().unbindAllImageAsync();
    Director::instance().reset();
    renderer_.reset();
    SpriteFrameCache::instance().removeSpriteFrames();
    TextureCache::instance().removeAllTextures();
    resetDiagnostics();
  }

  void writePicture(const std::string& name, const Image& image) {
    ASSERT_TRUE(writePng(image, (root_ / name).string()));
  }
  void writeText(const std::string& name, const std::string& text) { root_.write(name, text); }

  // A running scene drawn into a frame of `frame` pixels showing 1024x768.
  Scene* startScene(Size frame = {1024, 768}) {
    // Assigning here destroys any earlier renderer, so a test that starts a second scene must
    // reset the director first.
    renderer_ = createOffscreenRenderer(frame);
    Director& director = Director::instance();
    View* view = HeadlessView::create("test", frame);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    director.setView(view);
    director.setRenderer(renderer_.get());
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    director.mainLoop(1 / 60.f);
    return scene;
  }

  Image frame() {
    Director::instance().mainLoop(1 / 60.f);
    Image image;
    // An ASSERT would not compile here because it returns void. On failure the test goes on with
    // whatever the image holds, possibly nothing.
    EXPECT_TRUE(renderer_->readLastFrame(image));
    return image;
  }

  testsupport::TempDir root_{"gd-render"};
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace render_test
