/*
 * Provides a layer that starts at the window's size and a variant filled with one colour. The
 * create functions return an autoreleased object, or null when its init step fails. LayerColor
 * keeps its fill in the node's own colour, opacity and content size, which draw reads afresh on
 * each call, so resizing only has to set a new content size.
 */
#include "engine/layer.h"

#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
}

Layer* Layer::create() {
  auto* layer = new Layer();
  if (layer->init()) {
    layer->autorelease();
    return layer;
  }
  // Not yet autoreleased at this point, so it is deleted directly.
  delete layer;
  return nullptr;
}

bool Layer::init() {
  setContentSize(Director::instance().getWinSize());
  return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
  Size win = Director::instance().getWinSize();
  return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* layer = new LayerColor();
  if (layer->initWithColor(color, width, height)) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  // The colour and alpha are this layer's fill, not a tint: a dimming layer
  // must not darken or fade the board placed on it.
  setCascadeColorEnabled(false);
  setCascadeOpacityEnabled(false);
  // The colour setter takes no alpha, so alpha travels as the opacity and draw joins the two
  // again.
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  // Must follow Layer::init, which has set the window's size.
  setContentSize({width, height});
  return true;
}

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }

void LayerColor::changeWidth(float width) { setContentSize({width, getContentSize().height}); }

void LayerColor::changeHeight(float height) { setContentSize({getContentSize().width, height}); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const Color3B& c = getDisplayedColor();
  Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
  if (color.a == 0) return;
  const Size& size = getContentSize();
  renderer.drawSolidRect(Rect(0, 0, size.width, size.height), nodeToWorld, color);
}

}  // namespace engine
