// Submission of a collected frame: state batching, clip rectangles and
// stencil layers.
//
// A stencil is drawn with off-screen layers: the mask into one target, the
// content into another, both only as large as the mask's bounds. The two are
// read back, the content's alpha is cut where the mask's alpha fails the
// threshold, and the result is drawn over what lies below. Reading back
// costs a little per stencil, which is fine for the handful of clipped boards
// a screen shows, and works on every SDL renderer, since none of SDL's
// standard blend modes can multiply destination alpha.
#include <cmath>

#include "engine/log.h"
#include "sdl/sdl_renderer.h"

namespace engine {
namespace {

// Rounds outwards so that a partly covered pixel counts as covered: x 10.4 with width 5.2 ends at
// 15.6 and becomes x 10, width 6.
SDL_Rect toRect(const SDL_FRect& f) {
  int x0 = int(std::floor(f.x)), y0 = int(std::floor(f.y));
  int x1 = int(std::ceil(f.x + f.w)), y1 = int(std::ceil(f.y + f.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Content was composited over transparent black, so its colour came out
// multiplied by its alpha; undo that before compositing it again.
void cutByMask(uint8_t* content, const uint8_t* mask, size_t pixels, float threshold, bool inverted) {
  // At a threshold of 1 the limit below would be 255, which no alpha exceeds, so the test changes
  // to any alpha above zero. runStencil draws the mask as whole shapes in that case.
  const bool shapesOnly = threshold >= 1;
  // A threshold of 0.5 gives 127, so a mask alpha of 128 passes and 127 does not.
  const int limit = int(threshold * 255);
  for (size_t i = 0; i < pixels; ++i, content += 4) {
    int maskAlpha = mask[i * 4 + 3];
    bool pass = (shapesOnly ? maskAlpha > 0 : maskAlpha > limit) != inverted;
    int a = content[3];
    // Testing for zero alpha here also keeps the division below from dividing by zero.
    if (!pass || a == 0) {
      content[0] = content[1] = content[2] = content[3] = 0;
    } else if (a < 255) {
      // With alpha 128 a stored 64 becomes 127. A channel slightly above its alpha, say 130, would
      // come to 258 and wrap round in a byte, hence the cap.
      for (int k = 0; k < 3; ++k) content[k] = uint8_t(std::min(255, content[k] * 255 / a));
    }
  }
}

}  // namespace

// Plays the commands in the order they were collected, since later ones paint over earlier ones.
// State left from the last submission is dropped first: clips, target and statistics all start
// empty.
void SdlRenderer::submit() {
  stats_ = {};
  clips_.clear();
  target_ = {};
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
  SDL_RenderClear(renderer_);
  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    // runStencil consumes everything up to its end marker and returns that index, so the loop goes
    // on with the command after it.
    if (c.op == Op::StencilMask)
      i = runStencil(i, 0);
    else
      execute(c);
  }
  // Triangles are drawn only when something breaks the batch, so the last run is still waiting
  // here and would otherwise be missing from the frame.
  flushBatch();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Finds the marker belonging to the stencil at `index`, stepping over nested ones. For mask, mask,
// content, end, content, end at 0 to 5, the content of mask 0 is found at 4 and its end at 5.
// Returns the number of commands if there is none.
size_t SdlRenderer::matching(size_t index, Op wanted) const {
  int depth = 0;
  for (size_t i = index + 1; i < commands_.size(); ++i) {
    Op op = commands_[i].op;
    if (op == Op::StencilMask) ++depth;
    if (op == Op::StencilEnd && depth > 0) {
      --depth;
      continue;
    }
    if (depth == 0 && op == wanted) return i;
  }
  return commands_.size();
}

// Runs the stencil whose mask starts at `index`; returns the index of its end.
size_t SdlRenderer::runStencil(size_t index, int depth) {
  flushBatch();
  const Command& start = commands_[index];
  size_t contentAt = matching(index, Op::StencilContent);
  size_t endAt = matching(index, Op::StencilEnd);
  // A stencil without its own content marker draws nothing. One without an end returns the number
  // of commands, which also finishes the caller's loop.
  if (contentAt >= endAt || endAt >= commands_.size()) return endAt;

  // The region is worked out in output pixels, whatever the current target is, because clips and
  // command bounds are kept in those too.
  SDL_Rect area{0, 0, int(output_.width), int(output_.height)};
  if (!clips_.empty()) area = intersect(area, clips_.back());
  SDL_Rect region = area;
  // An inverted stencil shows content where the mask is absent, so it needs the whole clipped area
  // and cannot shrink to the mask's bounds.
  if (!start.inverted) {
    // Only the mask's covered pixels can show anything.
    bool any = false;
    SDL_FRect covered{};
    for (size_t i = index + 1; i < contentAt; ++i) {
      const Command& c = commands_[i];
      if (c.op != Op::Quad && c.op != Op::Geometry) continue;
      if (!any) {
        covered = c.bounds;
        any = true;
      } else {
        float x0 = std::min(covered.x, c.bounds.x), y0 = std::min(covered.y, c.bounds.y);
        float x1 = std::max(covered.x + covered.w, c.bounds.x + c.bounds.w);
        float y1 = std::max(covered.y + covered.h, c.bounds.y + c.bounds.h);
        covered = {x0, y0, x1 - x0, y1 - y0};
      }
    }
    region = any ? intersect(area, toRect(covered)) : SDL_Rect{0, 0, 0, 0};
  }
  if (region.w <= 0 || region.h <= 0 || !ensureLayer(depth, region.w, region.h)) return endAt;
  ++stats_.stencilLayers;

  Layer& layer = layers_[depth];
  // A copy, because setTarget overwrites target_ and the parent has to be restored at the end.
  const Target parent = target_;
  const size_t pixels = size_t(region.w) * region.h;
  const SDL_Rect readArea{0, 0, region.w, region.h};

  // Nested stencils use the layer one level deeper, so they leave this one's textures and pixel
  // buffers alone. The closing flush puts the last triangles into the target before it is read
  // back.
  auto drawRange = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      if (commands_[i].op == Op::StencilMask)
        i = runStencil(i, depth + 1);
      else
        execute(commands_[i]);
    }
    flushBatch();
  };

  setTarget({layer.mask, {region.x, region.y}, start.threshold >= 1}, true);
  drawRange(index + 1, contentAt);
  layer.maskPixels.resize(pixels * 4);
  // Reads from the current target, so it has to come before the switch to the content layer.
  SDL_RenderReadPixels(renderer_, &readArea, SDL_PIXELFORMAT_RGBA32, layer.maskPixels.data(), region.w * 4);

  setTarget({layer.content, {region.x, region.y}, false}, true);
  drawRange(contentAt + 1, endAt);
  layer.contentPixels.resize(pixels * 4);
  SDL_RenderReadPixels(renderer_, &readArea, SDL_PIXELFORMAT_RGBA32, layer.contentPixels.data(),
                       region.w * 4);

  cutByMask(layer.contentPixels.data(), layer.maskPixels.data(), pixels, start.threshold, start.inverted);
  // The textures may be larger than this region. Only the top left part is updated, and the same
  // rectangle is the source of the copy below, so leftovers from bigger stencils do not show.
  SDL_UpdateTexture(layer.result, &readArea, layer.contentPixels.data(), region.w * 4);
  setTarget(parent, false);  // what the parent layer holds so far stays
  // Output pixels become the parent's own: a region at 300, 200 in a parent whose offset is 100,
  // 50 lands at 200, 150.
  SDL_Rect dest{region.x - parent.offset.x, region.y - parent.offset.y, region.w, region.h};
  SDL_RenderCopy(renderer_, layer.result, &readArea, &dest);
  ++stats_.copies;
  return endAt;
}

bool SdlRenderer::ensureLayer(int depth, int width, int height) {
  if (int(layers_.size()) <= depth) layers_.resize(depth + 1);
  Layer& layer = layers_[depth];
  // Layers only grow, each side on its own: one of 200 by 100 asked for 150 by 300 is remade as
  // 200 by 300, which then serves both sizes.
  if (layer.mask && layer.width >= width && layer.height >= height) return true;
  for (SDL_Texture** t : {&layer.mask, &layer.content, &layer.result}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
  layer.width = std::max(layer.width, width);
  layer.height = std::max(layer.height, height);
  layer.mask = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, layer.width,
                                 layer.height);
  layer.content = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, layer.width,
                                    layer.height);
  layer.result = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                   layer.width, layer.height);
  if (!layer.mask || !layer.content || !layer.result) {
    logOnce("render:stencil-layer", LogLevel::Error, "render",
            std::string("cannot make stencil layers, clipped content is hidden: ") + SDL_GetError());
    // A zero size makes the next call fail the reuse test, so it destroys whatever was created and
    // tries again.
    layer.width = layer.height = 0;
    return false;
  }
  SDL_SetTextureBlendMode(layer.result, SDL_BLENDMODE_BLEND);
  return true;
}

// The flush must come first, because waiting triangles belong to the old target and are drawn with
// its clip. The clip is set again afterwards since it is relative to the target's offset.
void SdlRenderer::setTarget(const Target& target, bool clear) {
  flushBatch();
  target_ = target;
  SDL_SetRenderTarget(renderer_, target.texture);
  if (clear && target.texture) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
  }
  applyClip();
}

void SdlRenderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect clip = clips_.back();
  clip.x -= target_.offset.x;
  clip.y -= target_.offset.y;
  SDL_RenderSetClipRect(renderer_, &clip);
}

// The fields of GpuTexture mirror what SDL was last told, and SDL is called only for differences.
// Code that changes the SDL texture directly must update them as well, or a needed call is
// skipped.
void SdlRenderer::applyTextureState(GpuTexture& t, Color4B mod, SDL_BlendMode blend, SDL_ScaleMode scale) {
  if (t.scale != scale) SDL_SetTextureScaleMode(t.texture, scale);
  t.scale = scale;
  if (t.mod.r != mod.r || t.mod.g != mod.g || t.mod.b != mod.b)
    SDL_SetTextureColorMod(t.texture, mod.r, mod.g, mod.b);
  if (t.mod.a != mod.a) SDL_SetTextureAlphaMod(t.texture, mod.a);
  if (t.blend != blend) SDL_SetTextureBlendMode(t.texture, blend);
  t.mod = mod;
  t.blend = blend;
}

void SdlRenderer::execute(const Command& c) {
  switch (c.op) {
    case Op::PushClip: {
      // Waiting triangles were collected under the old clip and must be drawn before it changes;
      // the same holds for PopClip.
      flushBatch();
      SDL_Rect clip = toRect(c.bounds);
      // Each entry is already cut by the one beneath it, so applyClip needs only the top one and a
      // pop brings back the outer clip.
      clips_.push_back(clips_.empty() ? clip : intersect(clips_.back(), clip));
      applyClip();
      return;
    }
    case Op::PopClip:
      flushBatch();
      if (!clips_.empty()) clips_.pop_back();
      applyClip();
      return;
    case Op::Geometry:
      drawGeometryCommand(c);
      return;
    case Op::Quad:
      break;
    default:
      return;  // stencil markers are handled by runStencil
  }
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
  // A whole-shape mask must ignore the texture's alpha, which a copy would bring in, so it takes
  // the triangle path even where copies are preferred.
  if (target_.solidMask || !c.copy || quadsAsGeometry_) {
    drawGeometryCommand(c);
    return;
  }
  // The copy is issued at once, so triangles collected earlier have to be drawn first to stay
  // beneath it.
  flushBatch();
  SDL_FRect dest = c.dest;
  dest.x -= target_.offset.x;
  dest.y -= target_.offset.y;
  if (c.texture) {
    bool unfiltered = unfilteredTurns_ && c.angle != 0;
    applyTextureState(*c.texture, c.color, c.blend, unfiltered ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopyExF(renderer_, c.texture->texture, &c.source, &dest, c.angle, nullptr, c.flip);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRectF(renderer_, &dest);
  }
  ++stats_.copies;
}

void SdlRenderer::drawGeometryCommand(const Command& c) {
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
  const float ox = float(target_.offset.x), oy = float(target_.offset.y);
  if (c.op == Op::Geometry && !target_.solidMask) {
    // At offset zero the collected vertices are already in the target's pixels, so they can be
    // drawn from where they lie.
    if (ox == 0 && oy == 0) return appendBatchInPlace(c.texture, c.blend, c.first, c.count);
    const size_t base = batch_.size();
    appendBatch(c.texture, c.blend, &vertices_[c.first], c.count);
    for (size_t i = base; i < batch_.size(); ++i) batch_[i].position.x -= ox, batch_[i].position.y -= oy;
    return;
  }
  // A quad as two triangles; a mask of whole shapes drops the texture.
  GpuTexture* texture = target_.solidMask ? nullptr : c.texture;
  SDL_Color color = target_.solidMask ? SDL_Color{255, 255, 255, 255}
                                      : SDL_Color{c.color.r, c.color.g, c.color.b, c.color.a};
  SDL_Vertex v[6];
  // Two triangles sharing the diagonal from top left to bottom right: corners 0, 1, 2 and 0, 2, 3.
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  if (c.op == Op::Geometry) {
    // Whole-shape mask of arbitrary triangles.
    for (uint32_t i = 0; i < c.count; i += 3) {
      // Works on copies so that vertices_ stays as collected. Three vertices are taken at a time,
      // so the command's count has to be a multiple of three.
      SDL_Vertex tri[3];
      for (int k = 0; k < 3; ++k) {
        tri[k] = vertices_[c.first + i + k];
        tri[k].position.x -= ox, tri[k].position.y -= oy;
        tri[k].color = color;
      }
      appendBatch(nullptr, SDL_BLENDMODE_BLEND, tri, 3);
    }
    return;
  }
  for (int k = 0; k < 6; ++k) {
    int corner = kOrder[k];
    v[k].position = {c.corners[corner].x - ox, c.corners[corner].y - oy};
    v[k].color = color;
    v[k].tex_coord = c.uv[corner];
  }
  appendBatch(texture, c.blend, v, 6);
}

// An empty batch accepts anything, since the texture and blend remembered from the last flush no
// longer matter. A null texture is a value like any other here and stands for solid colour.
bool SdlRenderer::batchHolds(GpuTexture* texture, SDL_BlendMode blend) const {
  return (batch_.empty() && inPlaceCount_ == 0) || (texture == batchTexture_ && blend == batchBlend_);
}

void SdlRenderer::copyInPlaceRunToBatch() {
  batch_.insert(batch_.end(), vertices_.begin() + inPlaceFirst_,
                vertices_.begin() + inPlaceFirst_ + inPlaceCount_);
  inPlaceCount_ = 0;
}

void SdlRenderer::appendBatch(GpuTexture* texture, SDL_BlendMode blend, const SDL_Vertex* v, size_t n) {
  if (!batchHolds(texture, blend)) flushBatch();
  // The run in vertices_ was added earlier, so it goes into batch_ ahead of the new vertices to
  // keep the painting order.
  if (inPlaceCount_) copyInPlaceRunToBatch();
  batchTexture_ = texture;
  batchBlend_ = blend;
  batch_.insert(batch_.end(), v, v + n);
}

void SdlRenderer::appendBatchInPlace(GpuTexture* texture, SDL_BlendMode blend, uint32_t first,
                                     uint32_t count) {
  if (!batchHolds(texture, blend)) flushBatch();
  batchTexture_ = texture;
  batchBlend_ = blend;
  // A run of 6 vertices from 0 is extended by one starting at 6, giving 12. One starting at 18
  // leaves a gap, so the 12 are copied to batch_ and the new ones follow. Thus batch_ and the run
  // in place are never both filled.
  if (batch_.empty() && (inPlaceCount_ == 0 || inPlaceFirst_ + inPlaceCount_ == first)) {
    if (inPlaceCount_ == 0) inPlaceFirst_ = first;
    inPlaceCount_ += count;
    return;
  }
  if (inPlaceCount_) copyInPlaceRunToBatch();
  batch_.insert(batch_.end(), vertices_.begin() + first, vertices_.begin() + first + count);
}

void SdlRenderer::flushBatch() {
  if (batch_.empty() && inPlaceCount_ == 0) return;
  SDL_Texture* texture = nullptr;
  if (batchTexture_) {
    // Vertex colours carry the tint; the texture's own modulation stays neutral.
    applyTextureState(*batchTexture_, {255, 255, 255, 255}, batchBlend_, SDL_ScaleModeLinear);
    texture = batchTexture_->texture;
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
  }
  // Only one of the two sources holds vertices at this point, so a single call draws the whole
  // batch.
  if (inPlaceCount_)
    SDL_RenderGeometry(renderer_, texture, &vertices_[inPlaceFirst_], int(inPlaceCount_), nullptr, 0);
  else
    SDL_RenderGeometry(renderer_, texture, batch_.data(), int(batch_.size()), nullptr, 0);
  ++stats_.geometryCalls;
  batch_.clear();
  inPlaceCount_ = 0;
}

}  // namespace engine
