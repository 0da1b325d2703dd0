/*
 * Creates autoreleased textures from non-empty images and, on destruction, reports the texture's
 * handle to its uploader if one is set.
 */
#include "engine/texture.h"

namespace engine {

Texture* Texture::createWithImage(Image image, std::string key) {
  if (image.empty()) return nullptr;
  auto* texture = new Texture(std::move(image), std::move(key));
  texture->autorelease();
  return texture;
}

Texture::~Texture() {
  if (uploader_) uploader_->textureDestroyed(*this, handle_);
}

}  // namespace engine
