#pragma once
// A picture ready for drawing. It keeps its decoded pixels, so any renderer
// can upload it on first use (and again after a renderer change); the upload
// itself is the renderer's business and is recorded as an opaque handle.

#include <string>

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/ref.h"

namespace engine {

class Texture;

// What a renderer implements so that textures can hand their uploads back.
class TextureUploader {
 public:
  virtual ~TextureUploader() = default;
  // The texture is going away: free whatever `handle` stands for.
  virtual void textureDestroyed(Texture& texture, void* handle) = 0;
};

class Texture : public Ref {
 public:
  // Autoreleased; null for an empty image.
  static Texture* createWithImage(Image image, std::string key = {});

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Size size() const { return {float(image_.width), float(image_.height)}; }
  const Image& image() const { return image_; }
  // The cache key (resolved path) it was loaded under, empty when made in code.
  const std::string& key() const { return key_; }

  // Backend side: the handle is only meaningful to the uploader that set it.
  void* handle() const { return handle_; }
  TextureUploader* uploader() const { return uploader_; }
  // Const because an upload is cache state: it changes nothing a user sees.
  void setHandle(TextureUploader* uploader, void* handle) const {
    uploader_ = uploader;
    handle_ = handle;
  }

  ~Texture() override;

 private:
  friend class TextureCache;
  Texture(Image image, std::string key) : image_(std::move(image)), key_(std::move(key)) {}

  Image image_;
  std::string key_;
  mutable TextureUploader* uploader_ = nullptr;
  mutable void* handle_ = nullptr;
};

}  // namespace engine
