#pragma once
// A picture ready for drawing. A texture loaded from a file knows its size
// from the file's header and decodes its pixels only when they are first
// needed (its upload for drawing); once a renderer holds the upload the
// pixels are freed, and decoded again from the file should another renderer
// ask. A texture made from pixels in code keeps them. The upload itself is
// the renderer's business and is recorded as an opaque handle.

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

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {float(width_), float(height_)}; }
  // The pixels, decoded from the file now if they are not in memory. Empty
  // when the file no longer decodes (logged once; not tried again).
  const Image& image() const;
  bool hasPixels() const { return !image_.empty(); }
  // Frees the pixels if they can be decoded again from the file (renderers
  // call it once they hold the upload). Pixels made in code stay.
  void releasePixels() const;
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
  Texture(Image image, std::string key)
      : width_(image.width), height_(image.height), image_(std::move(image)), key_(std::move(key)) {}
  // From a file whose header gave the size; `pixels` may be empty.
  Texture(std::string path, int width, int height, Image pixels)
      : width_(width), height_(height), image_(std::move(pixels)), key_(std::move(path)), fromFile_(true) {}
  // The loader decoded them ahead of the first draw.
  void adoptPixels(Image pixels) const;

  int width_ = 0;
  int height_ = 0;
  // Pixels are cache state too: decoding or freeing them changes nothing a user sees.
  mutable Image image_;
  std::string key_;
  bool fromFile_ = false;
  mutable bool undecodable_ = false;
  mutable TextureUploader* uploader_ = nullptr;
  mutable void* handle_ = nullptr;
};

}  // namespace engine
