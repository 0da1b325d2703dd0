#pragma once
// The window or surface as the engine sees it: a frame in pixels (y down from
// the top left) showing the design space (points, y up from the bottom left).
// Backends subclass it; HeadlessView is a frame of fixed size with no window.
// A view made with no frame size yet (no backend knows one) takes the design
// size as its frame when the application sets it.

#include <functional>
#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

enum class ResolutionPolicy {
  ExactFit,  // x and y stretched independently to fill the frame
  ShowAll,   // uniform scale, whole design visible, bars where the ratio differs
  NoBorder,  // uniform scale, frame filled, design edges cropped
};

struct SurfaceAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class View : public Ref {
 public:
  using Factory = std::function<View*(const std::string& title)>;

  // Installed by the running backend; createWithTitle uses it, or makes a
  // HeadlessView of no size yet when none is installed. Returns an
  // autoreleased view.
  static void setFactory(Factory factory);
  static View* createWithTitle(const std::string& title);
  static void setSurfaceAttributes(const SurfaceAttributes& attributes);
  static const SurfaceAttributes& surfaceAttributes();

  const Size& getFrameSize() const { return frameSize_; }
  Size frameSize() const { return frameSize_; }
  virtual void setFrameSize(const Size& pixels);
  // Until set, the design size is the frame size.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return designSize_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  // Pixels per design point.
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Where design space lands in the frame, in pixels from the top left.
  const Rect& getViewport() const { return viewport_; }
  // The part of design space that is on screen.
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;

  Vec2 toDesign(Vec2 framePixel) const;
  Vec2 toFrame(Vec2 designPoint) const;

  const std::string& getTitle() const { return title_; }
  virtual void setTitle(const std::string& title) { title_ = title; }

 protected:
  View(const std::string& title, const Size& frameSize);

 private:
  void updateScale();

  std::string title_;
  Size frameSize_;
  Size designSize_;
  bool designSet_ = false;
  ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
  float scaleX_ = 1, scaleY_ = 1;
  Rect viewport_;
};

class HeadlessView : public View {
 public:
  // An empty `frameSize` takes the design size once it is set.
  static HeadlessView* create(const std::string& title, const Size& frameSize = {});

 private:
  HeadlessView(const std::string& title, const Size& frameSize) : View(title, frameSize) {}
};

}  // namespace engine
