/*
 * Holds a picture whose pixels may come and go while its size stays: file textures decode on
 * demand, can drop their pixels and can take them from a loader.
 */
#include "engine/texture.h"

#include "engine/texture_cache.h"

namespace engine {

Texture* Texture::createWithImage(Image image, std::string key) {
  if (image.empty()) return nullptr;
  auto* texture = new Texture(std::move(image), std::move(key));
  texture->autorelease();
  return texture;
}

const Image& Texture::image() const {
  // A failed decode is remembered, so later calls return the empty image without reading the file
  // again.
  if (image_.empty() && fromFile_ && !undecodable_) {
    if (!TextureCache::decodeFile(key_, width_, height_, image_)) undecodable_ = true;
  }
  return image_;
}

void Texture::releasePixels() const {
  if (fromFile_) image_ = Image{};
}

void Texture::adoptPixels(Image pixels) const {
  // Already uploaded (its first draw came before the loader): nothing to keep.
  if (handle_ || !image_.empty()) return;
  if (pixels.width == width_ && pixels.height == height_) image_ = std::move(pixels);
}

Texture::~Texture() {
  if (uploader_) uploader_->textureDestroyed(*this, handle_);
}

}  // namespace engine
