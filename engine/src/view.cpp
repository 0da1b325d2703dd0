/*
 * Maps between frame pixels and the design coordinates the game draws in. The setters change the
 * sizes or the policy and then call updateScale, which derives the scales and viewport that the
 * conversions and visible-area queries rely on. Design y grows upwards and frame y downwards.
 */
#include "engine/view.h"

#include <algorithm>

namespace engine {

namespace {
// A function-local static is built on first use, so start-up order does not matter.
View::Factory& factory() {
  static View::Factory instance;
  return instance;
}
SurfaceAttributes& attributes() {
  static SurfaceAttributes instance;
  return instance;
}
}  // namespace

void View::setFactory(Factory f) { factory() = std::move(f); }

View* View::createWithTitle(const std::string& title) {
  if (factory())
    if (View* view = factory()(title)) return view;
  // Reached when no factory is set or the factory returns null.
  return HeadlessView::create(title);
}

void View::setSurfaceAttributes(const SurfaceAttributes& a) { attributes() = a; }

const SurfaceAttributes& View::surfaceAttributes() { return attributes(); }

View::View(const std::string& title, const Size& frameSize) : title_(title), frameSize_(frameSize) {
  designSize_ = frameSize;
  updateScale();
}

void View::setFrameSize(const Size& pixels) {
  frameSize_ = pixels;
  // Until a design size is set, it follows the frame and the scale stays 1.
  if (!designSet_) designSize_ = pixels;
  updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) return;
  designSize_ = {width, height};
  designSet_ = true;
  if (frameSize_.width <= 0 || frameSize_.height <= 0) frameSize_ = designSize_;
  policy_ = policy;
  updateScale();
}

void View::updateScale() {
  if (designSize_.width <= 0 || designSize_.height <= 0) {
    scaleX_ = scaleY_ = 1;
    viewport_ = Rect(0, 0, frameSize_.width, frameSize_.height);
    return;
  }
  scaleX_ = frameSize_.width / designSize_.width;
  scaleY_ = frameSize_.height / designSize_.height;
  // For a 400x300 design in a 1000x600 frame the ratios are 2.5 and 2. ShowAll takes 2, giving an
  // 800x600 viewport at x 100; NoBorder takes 2.5, giving 1000x750 at y -75.
  if (policy_ == ResolutionPolicy::ShowAll) scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
  if (policy_ == ResolutionPolicy::NoBorder) scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
  float w = designSize_.width * scaleX_, h = designSize_.height * scaleY_;
  viewport_ = Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Size View::getVisibleSize() const {
  if (policy_ != ResolutionPolicy::NoBorder || scaleX_ <= 0) return designSize_;
  return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
}

// In the NoBorder case above, 400x240 is visible, starting at (0, 30).
Vec2 View::getVisibleOrigin() const {
  if (policy_ != ResolutionPolicy::NoBorder) return {};
  Size visible = getVisibleSize();
  return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

Vec2 View::toDesign(Vec2 framePixel) const {
  if (scaleX_ <= 0 || scaleY_ <= 0) return {};
  // With that ShowAll viewport, pixel (100, 0) becomes (0, 300), the top left corner of the
  // design.
  return {(framePixel.x - viewport_.origin.x) / scaleX_,
          designSize_.height - (framePixel.y - viewport_.origin.y) / scaleY_};
}

Vec2 View::toFrame(Vec2 designPoint) const {
  return {viewport_.origin.x + designPoint.x * scaleX_,
          viewport_.origin.y + (designSize_.height - designPoint.y) * scaleY_};
}

HeadlessView* HeadlessView::create(const std::string& title, const Size& frameSize) {
  auto* view = new HeadlessView(title, frameSize);
  view->autorelease();
  return view;
}

}  // namespace engine
