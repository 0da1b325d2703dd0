/*
 * Maps design coordinates to output pixels and flips y, so design y 0 becomes the bottom edge.
 */
#include "engine/renderer.h"

namespace engine {

Vec2 Renderer::designToPixel(Vec2 p) const {
  Size out = outputSize();
  float sx = designSize_.width > 0 ? out.width / designSize_.width : 1;
  float sy = designSize_.height > 0 ? out.height / designSize_.height : 1;
  return {p.x * sx, (designSize_.height - p.y) * sy};
}

}  // namespace engine
