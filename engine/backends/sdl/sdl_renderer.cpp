/*
 * Collects a frame's draw calls as commands in output pixels and hands them to SDL together at the
 * end. beginFrame() empties the lists and works out the design-to-pixel transform, the draw calls
 * transform, cull and append to commands_ and vertices_, and endFrame() closes open stencils,
 * submits and presents. Clips and stencils are commands in the same list, so they take effect in
 * order with the drawing around them. Textures are uploaded at their first draw and tracked in
 * uploads_ until the texture or this renderer goes away.
 */
#include "sdl/sdl_renderer.h"

#include <cmath>
#include <utility>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/view.h"
#include "sdl/window_session.h"

namespace engine {
namespace {

SDL_FPoint point(Vec2 v) { return {v.x, v.y}; }

// Reads p[0] unasked, so n must be at least 1; the points may come in any order.
inline SDL_FRect boundsOf(const SDL_FPoint* p, size_t n) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The smallest rectangle around both: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}.
SDL_FRect unite(const SDL_FRect& a, const SDL_FRect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_BlendMode sdlBlend(BlendMode mode) {
  return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// SDL's software renderer turns and copies a picture faster than it
// rasterises triangles; every other renderer is the other way round.
bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // A renderer that cannot be queried is treated as a software one.
  return SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Checked before any corner is computed, because NaN makes the min and max comparisons behind the
// bounds meaningless.
bool finite(const AffineTransform& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen, QuadPath quads)
    : renderer_(renderer),
      offscreen_(offscreen),
      unfilteredTurns_(offscreen != nullptr),
      quadsAsGeometry_(quads == QuadPath::Triangles || !isSoftware(renderer)) {
  // beginFrame() clears these lists but keeps their capacity, so a usual frame appends without
  // reallocating.
  commands_.reserve(1024);
  vertices_.reserve(4096);
  batch_.reserve(4096);
  output_ = outputSize();
}

SdlRenderer::~SdlRenderer() {
  // The textures may outlive this renderer, so their handles are cleared; otherwise uploader()
  // would point to a destroyed object. SDL frees a renderer's textures along with it, so renderer_
  // must still exist here.
  for (GpuTexture* t : uploads_) {
    t->owner->setHandle(nullptr, nullptr);
    SDL_DestroyTexture(t->texture);
    delete t;
  }
  for (Layer& layer : layers_) {
    for (SDL_Texture* t : {layer.mask, layer.content, layer.result})
      if (t) SDL_DestroyTexture(t);
  }
}

Size SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
  return {float(w), float(h)};
}

// Applies the node's transform first, then the one beginFrame() set for this frame.
AffineTransform SdlRenderer::toPixels(const AffineTransform& nodeToWorld) const {
  return designToPixels_ * nodeToWorld;
}

void SdlRenderer::beginFrame(Color4B clear) {
  commands_.clear();
  vertices_.clear();
  collectStencilStates_.clear();
  collectMaskDepth_ = 0;
  clear_ = clear;
  output_ = outputSize();
  // The view's scale and viewport are in its frame's pixels; the output may
  // be of another size (a resized or high-density window), so the frame is
  // fitted into it whole, uniformly scaled and centred.
  Director* director = Director::existing();
  const View* view = director ? director->getView() : nullptr;
  // An empty frame size would divide by zero below, so it takes the plain mapping instead.
  if (view && view->getFrameSize().width > 0 && view->getFrameSize().height > 0) {
    const Rect fit = letterbox(view->getFrameSize(), output_);
    const float scale = fit.size.width / view->getFrameSize().width;
    float sx = view->getScaleX() * scale, sy = view->getScaleY() * scale;
    const Rect& viewport = view->getViewport();
    float designHeight = view->getDesignResolutionSize().height;
    // Design y grows upwards and pixel y downwards, hence the negative scale and the shift by the
    // design height. For an 800x480 frame and design at view scale 1 in a 1600x960 output, sy is 2
    // and the shift 960, so y = 0 lands on 960, the bottom edge, and y = 480 on 0.
    designToPixels_ = {sx,
                       0,
                       0,
                       -sy,
                       fit.origin.x + viewport.origin.x * scale,
                       fit.origin.y + viewport.origin.y * scale + designHeight * sy};
  } else {
    designToPixels_ = {1, 0, 0, -1, 0, output_.height};
  }
}

void SdlRenderer::endFrame() {
  // A stencil left open by a faulty node is closed here, so the frame stays whole.
  while (!collectStencilStates_.empty()) endStencil();
  submit();
  // An off-screen frame stays in its surface, where readLastFrame() picks it up.
  if (!offscreen_) SDL_RenderPresent(renderer_);
}

// Returns this renderer's copy of the texture, made on first use, or null when there is nothing to
// draw from; callers then drop the draw.
SdlRenderer::GpuTexture* SdlRenderer::upload(const Texture* texture) {
  if (!texture) return nullptr;
  if (texture->uploader() == this) return static_cast<GpuTexture*>(texture->handle());
  // One upload per texture: one made by another renderer is dropped and this
  // renderer takes over (switching renderers is rare, tests do it).
  if (TextureUploader* other = texture->uploader()) {
    // The other renderer finds its copy through the handle, so it must free it before the handle
    // is cleared.
    other->textureDestroyed(const_cast<Texture&>(*texture), texture->handle());
    texture->setHandle(nullptr, nullptr);
  }
  const Image& image = texture->image();
  if (image.empty()) return nullptr;  // its file no longer decodes (logged once)
  SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
  if (!sdl) {
    logOnce("render:upload:" + texture->key(), LogLevel::Error, "render",
            "cannot upload texture \"" + texture->key() + "\": " + SDL_GetError());
    return nullptr;
  }
  // Rows are packed without padding, four bytes to a pixel.
  SDL_UpdateTexture(sdl, nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
  auto* gpu = new GpuTexture{sdl, texture, image.width, image.height};
  texture->setHandle(this, gpu);
  uploads_.insert(gpu);
  // The renderer holds its own copy now; a picture from a file can be decoded again.
  texture->releasePixels();
  return gpu;
}

void SdlRenderer::textureDestroyed(Texture&, void* handle) {
  auto* gpu = static_cast<GpuTexture*>(handle);
  // Erasing from uploads_ doubles as the ownership test: a handle that is not listed here is
  // neither read nor freed.
  if (!gpu || !uploads_.erase(gpu)) return;
  SDL_DestroyTexture(gpu->texture);
  delete gpu;
}

void SdlRenderer::drawSolidRect(const Rect& rect, const AffineTransform& nodeToWorld, Color4B color) {
  // With zero alpha neither blend mode changes the picture, but inside a stencil mask the shape is
  // still recorded.
  if (color.a == 0 && collectMaskDepth_ == 0) return;
  AffineTransform m = toPixels(nodeToWorld);
  if (!finite(m)) return;
  Command c;
  c.op = Op::Quad;
  c.color = color;
  // Corners run top left, top right, bottom right, bottom left; maxY is the top because design y
  // grows upwards.
  c.corners[0] = point(m.apply({rect.minX(), rect.maxY()}));
  c.corners[1] = point(m.apply({rect.maxX(), rect.maxY()}));
  c.corners[2] = point(m.apply({rect.maxX(), rect.minY()}));
  c.corners[3] = point(m.apply({rect.minX(), rect.minY()}));
  c.bounds = boundsOf(c.corners, 4);
  if (!visible(c.bounds) || c.bounds.w <= 0 || c.bounds.h <= 0) return;
  // With no turn or skew the quad fills its bounds exactly, so it can be drawn as a plain
  // rectangle.
  c.copy = m.b == 0 && m.c == 0;
  c.dest = c.bounds;
  commands_.push_back(c);
}

void SdlRenderer::drawTexturedQuad(const TexturedQuad& q) {
  if (q.tint.a == 0 && collectMaskDepth_ == 0) return;
  AffineTransform m = toPixels(q.nodeToWorld);
  if (!finite(m) || q.source.size.width <= 0 || q.source.size.height <= 0) return;
  GpuTexture* t = upload(q.texture);
  if (!t) return;

  float x0 = q.destination.minX(), x1 = q.destination.maxX();
  float y0 = q.destination.minY(), y1 = q.destination.maxY();
  // A flip swaps the destination's edges and leaves the texture coordinates alone, so it works the
  // same for rotated regions.
  if (q.flipX) std::swap(x0, x1);
  if (q.flipY) std::swap(y0, y1);
  QuadShape shape;
  shape.corners[0] = point(m.apply({x0, y1}));
  shape.corners[1] = point(m.apply({x1, y1}));
  shape.corners[2] = point(m.apply({x1, y0}));
  shape.corners[3] = point(m.apply({x0, y0}));
  shape.bounds = boundsOf(shape.corners, 4);
  if (!visible(shape.bounds)) return;

  const float sx = q.source.origin.x, sy = q.source.origin.y;
  const float w = q.source.size.width, h = q.source.size.height;
  const float iw = 1.0f / t->width, ih = 1.0f / t->height;
  // A rotated region lies in the texture with width and height exchanged: a 30x10 picture at the
  // origin takes 10x30 texels, its top left corner reads (10, 0) and its top right (10, 30).
  if (q.rotated) {
    // The picture's top edge runs down the region's right side.
    shape.uv[0] = {(sx + h) * iw, sy * ih};
    shape.uv[1] = {(sx + h) * iw, (sy + w) * ih};
    shape.uv[2] = {sx * iw, (sy + w) * ih};
    shape.uv[3] = {sx * iw, sy * ih};
  } else {
    shape.uv[0] = {sx * iw, sy * ih};
    shape.uv[1] = {(sx + w) * iw, sy * ih};
    shape.uv[2] = {(sx + w) * iw, (sy + h) * ih};
    shape.uv[3] = {sx * iw, (sy + h) * ih};
  }

  // Where the texture region's own corners land: a copy draws the region
  // upright in a rectangle, then turns it.
  const SDL_FPoint& regionTopLeft = q.rotated ? shape.corners[3] : shape.corners[0];
  const SDL_FPoint& regionTopRight = q.rotated ? shape.corners[0] : shape.corners[1];
  const SDL_FPoint& regionBottomLeft = q.rotated ? shape.corners[2] : shape.corners[3];
  Vec2 ex{regionTopRight.x - regionTopLeft.x, regionTopRight.y - regionTopLeft.y};
  Vec2 ey{regionBottomLeft.x - regionTopLeft.x, regionBottomLeft.y - regionTopLeft.y};
  if (quadsAsGeometry_) {
    // These are squared lengths, so the limit is a thousandth of a pixel, as for copies below.
    if (ex.dot(ex) < 1e-6f || ey.dot(ey) < 1e-6f) return;
    return appendQuadGeometry(t, q.tint, sdlBlend(q.blend), shape);
  }
  float width = ex.length(), height = ey.length();
  if (width < 1e-3f || height < 1e-3f) return;
  Command c;
  c.op = Op::Quad;
  c.texture = t;
  c.color = q.tint;
  c.blend = sdlBlend(q.blend);
  std::copy(shape.corners, shape.corners + 4, c.corners);
  std::copy(shape.uv, shape.uv + 4, c.uv);
  c.bounds = shape.bounds;
  // A copy can turn and mirror but not skew, so the edges must be perpendicular to within about
  // 0.06 degrees. Other quads rely on their corners and uv.
  c.copy = std::abs(ex.dot(ey)) <= 1e-3f * width * height;
  if (c.copy) {
    float radians = std::atan2(ex.y, ex.x);
    // Where the region's left edge would point if it were turned but not mirrored. A picture
    // mirrored left to right has ex pointing left and ey down; the angle is 180 degrees, `down`
    // points up, and the vertical flip together with the half turn gives the mirror image.
    Vec2 down{-std::sin(radians), std::cos(radians)};
    c.flip = ey.dot(down) < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    double degrees = radiansToDegrees(radians);
    c.angle = std::abs(degrees) < 1e-3 ? 0.0 : degrees;
    // The upright rectangle shares its centre with the turned quad. With the region's top left at
    // (100, 50), ex (0, 40) and ey (-20, 0), the centre is (90, 70), dest is {70, 60, 40, 20} and
    // the angle 90.
    float cx = regionTopLeft.x + (ex.x + ey.x) / 2, cy = regionTopLeft.y + (ex.y + ey.y) / 2;
    c.dest = {cx - width / 2, cy - height / 2, width, height};
    int regionW = int(std::lround(q.rotated ? h : w)), regionH = int(std::lround(q.rotated ? w : h));
    c.source = {int(std::lround(sx)), int(std::lround(sy)), regionW, regionH};
  }
  commands_.push_back(c);
}

// The quad goes straight into the vertex list as two triangles, joining the
// geometry command before it when texture and blend match: a run of sprites
// is then drawn from the list in one call, with no per-quad command.
void SdlRenderer::appendQuadGeometry(GpuTexture* texture, Color4B tint, SDL_BlendMode blend,
                                     const QuadShape& shape) {
  const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
  const uint32_t first = uint32_t(vertices_.size());
  // Two triangles that share the diagonal from corner 0 to corner 2.
  for (int corner : {0, 1, 2, 0, 2, 3}) vertices_.push_back({shape.corners[corner], color, shape.uv[corner]});
  if (!commands_.empty()) {
    // Looking at the last command alone keeps the drawing order: a clip, stencil or other texture
    // in between starts a new command. A run with first 0 and count 12 takes on a quad at 12 and
    // then counts 18.
    Command& last = commands_.back();
    if (last.op == Op::Geometry && last.texture == texture && last.blend == blend &&
        last.first + last.count == first) {
      last.count += 6;
      last.bounds = unite(last.bounds, shape.bounds);
      return;
    }
  }
  Command c;
  c.op = Op::Geometry;
  c.texture = texture;
  c.blend = blend;
  c.first = first;
  c.count = 6;
  c.bounds = shape.bounds;
  commands_.push_back(c);
}

// Joins the geometry command before it when it draws on from there with the
// same texture and blend, so a run of sprites stays one command.
void SdlRenderer::appendGeometryCommand(const Command& c) {
  // The caller has already put the vertices of c into vertices_; here just the range is recorded.
  if (!commands_.empty()) {
    Command& last = commands_.back();
    if (last.op == Op::Geometry && last.texture == c.texture && last.blend == c.blend &&
        last.first + last.count == c.first) {
      last.count += c.count;
      last.bounds = unite(last.bounds, c.bounds);
      return;
    }
  }
  commands_.push_back(c);
}

void SdlRenderer::drawTriangles(const Texture* texture, const TexturedVertex* vertices, size_t count,
                                const AffineTransform& nodeToWorld, BlendMode blend) {
  // Leftover vertices that make no whole triangle are dropped: 8 become 6.
  count -= count % 3;
  if (count == 0 || !vertices) return;
  AffineTransform m = toPixels(nodeToWorld);
  if (!finite(m)) return;
  GpuTexture* t = nullptr;
  // No texture means plain coloured triangles, but a texture that cannot be uploaded drops the
  // draw.
  if (texture && !(t = upload(texture))) return;
  Command c;
  c.op = Op::Geometry;
  c.texture = t;
  c.blend = sdlBlend(blend);
  c.first = uint32_t(vertices_.size());
  c.count = uint32_t(count);
  // Vertex texture coordinates come in texels and are scaled to 0..1 here.
  const float iw = t ? 1.0f / t->width : 0, ih = t ? 1.0f / t->height : 0;
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (size_t i = 0; i < count; ++i) {
    const TexturedVertex& v = vertices[i];
    Vec2 p = m.apply(v.position);
    vertices_.push_back(
        {{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.texCoord.x * iw, v.texCoord.y * ih}});
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  c.bounds = {x0, y0, x1 - x0, y1 - y0};
  if (!visible(c.bounds)) {
    // Takes the unseen vertices back, so the next geometry still follows on from the last command
    // and can join it.
    vertices_.resize(c.first);
    return;
  }
  appendGeometryCommand(c);
}

void SdlRenderer::pushClipRect(const Rect& worldRect) {
  Command c;
  c.op = Op::PushClip;
  // Two opposite corners are enough because this transform never turns; boundsOf() puts them in
  // order after the y flip.
  SDL_FPoint p[2] = {point(designToPixels_.apply(worldRect.origin)),
                     point(designToPixels_.apply({worldRect.maxX(), worldRect.maxY()}))};
  c.bounds = boundsOf(p, 2);
  commands_.push_back(c);
}

void SdlRenderer::popClipRect() {
  Command c;
  c.op = Op::PopClip;
  commands_.push_back(c);
}

void SdlRenderer::beginStencil(float alphaThreshold, bool inverted) {
  Command c;
  c.op = Op::StencilMask;
  // A negative threshold becomes 0, and NaN or infinity becomes 1.
  c.threshold = std::isfinite(alphaThreshold) ? std::max(0.0f, alphaThreshold) : 1.0f;
  c.inverted = inverted;
  commands_.push_back(c);
  // 1 marks a stencil still collecting its mask, 0 one collecting its content. collectMaskDepth_
  // counts the 1s, so content nested inside an outer mask still counts as mask drawing.
  collectStencilStates_.push_back(1);
  ++collectMaskDepth_;
}

void SdlRenderer::beginStencilContent() {
  if (collectStencilStates_.empty() || collectStencilStates_.back() != 1) {
    logOnce("render:stencil-content", LogLevel::Error, "render",
            "stencil content begun outside a stencil mask");
    return;
  }
  collectStencilStates_.back() = 0;
  --collectMaskDepth_;
  Command c;
  c.op = Op::StencilContent;
  commands_.push_back(c);
}

// Each mask command gets a content command before its end command, even when the caller skipped
// that step, which also brings collectMaskDepth_ back down.
void SdlRenderer::endStencil() {
  if (collectStencilStates_.empty()) {
    logOnce("render:stencil-end", LogLevel::Error, "render", "stencil ended without beginning");
    return;
  }
  if (collectStencilStates_.back() == 1) beginStencilContent();  // a mask with no content shows nothing
  collectStencilStates_.pop_back();
  Command c;
  c.op = Op::StencilEnd;
  commands_.push_back(c);
}

// Works for off-screen rendering alone; on failure `out` is left empty.
bool SdlRenderer::readLastFrame(Image& out) {
  out = Image{};
  if (!offscreen_) return false;
  out.width = offscreen_->w;
  out.height = offscreen_->h;
  out.pixels.resize(size_t(out.width) * out.height * 4);
  // Converts to tightly packed RGBA bytes; the surface has its own pixel format and row length.
  if (SDL_ConvertPixels(out.width, out.height, offscreen_->format->format, offscreen_->pixels,
                        offscreen_->pitch, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.width * 4) != 0) {
    out = Image{};
    return false;
  }
  return true;
}

}  // namespace engine
