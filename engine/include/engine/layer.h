#pragma once
// Layer: a full-window node whose position is its lower-left corner (scale
// and rotation pivot on its centre). LayerColor fills its rectangle with one
// colour; its opacity is the colour's alpha. Unlike other nodes a colour
// layer does not cascade its colour or opacity: they are its fill, so its
// children keep their own look (a dimming layer does not dim the board on it).

#include "engine/node.h"

namespace engine {

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

 protected:
  Layer();
};

class LayerColor : public Layer {
 public:
  // Window-sized.
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool initWithColor(const Color4B& color, float width, float height);

  void changeWidthAndHeight(float width, float height);
  void changeWidth(float width);
  void changeHeight(float height);

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  LayerColor() = default;
};

}  // namespace engine
