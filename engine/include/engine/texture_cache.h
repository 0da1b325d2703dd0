#pragma once
// Textures by file name, loaded once and shared. Asynchronous loads decode on
// one loader thread and come back to the main thread for the upload and the
// callback, so callbacks never race the frame.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/image.h"
#include "engine/ref_ptr.h"
#include "engine/texture.h"

namespace engine {

class Scheduler;

class TextureCache {
 public:
  static TextureCache& instance();
  ~TextureCache();

  // Loads (or finds) the picture `name` through FileLookup, PNG or JPEG.
  // Null when missing (reported once as a missing texture) or undecodable
  // (logged once).
  Texture* addImage(std::string_view name);

  // Gets `name` ready without blocking; `callback` runs on the main thread
  // once it is, with the texture or with null when it could not be loaded
  // (so a loading screen counting callbacks never stalls). Runs on a later
  // main-thread pass even when the texture is already cached. `target` only
  // groups callbacks for unbinding.
  using LoadedCallback = std::function<void(Texture*)>;
  void addImageAsync(std::string_view name, LoadedCallback callback, const void* target = nullptr);
  // Detaches the callbacks still pending for `name` (the load goes on and
  // the texture is cached); they never run.
  void unbindImageAsync(std::string_view name);
  void unbindAllImageAsync();
  // Detaches every pending callback registered with `target`.
  void unbindImageAsyncForTarget(const void* target);
  // Pending callbacks, for loading screens and tests.
  size_t pendingAsyncCount() const { return pending_.size(); }
  // Blocks until the loader has decoded everything queued so far and handed
  // it to the main-thread queue, or until `timeoutSeconds` pass; false on the
  // timeout. Headless runs call it before each frame, so a load started in one
  // frame completes on the next whatever the machine's speed.
  bool waitForLoader(double timeoutSeconds);

  // The cached texture for `name` (resolved like addImage), or null. Never
  // loads and reports nothing.
  Texture* getTextureForKey(std::string_view name) const;
  void removeTexture(Texture* texture);
  void removeTextureForKey(std::string_view name);
  void removeAllTextures();
  // Drops every texture nothing else holds.
  void removeUnusedTextures();
  size_t textureCount() const { return textures_.size(); }

 private:
  TextureCache() = default;
  struct Pending {
    uint64_t id;
    std::string key;
    LoadedCallback callback;
    const void* target;
    bool failed;  // nothing to load: runs with null
  };
  struct Decoded {
    std::string key;
    Image image;
    bool ok;
    std::string problem;  // why decoding failed
  };

  std::string keyFor(std::string_view name) const;
  Texture* insert(const std::string& key, Image image);
  void startLoaderIfNeeded();
  void loaderMain();
  void deliverFinished();  // main thread
  void runPendingFor(const std::string& key, Texture* texture);
  void scheduleDelivery();
  bool ready(const Pending& p) const;

  std::map<std::string, RefPtr<Texture>, std::less<>> textures_;
  std::vector<Pending> pending_;       // main thread only
  std::vector<std::string> inFlight_;  // keys queued to the loader
  uint64_t nextId_ = 1;

  // Shared with the loader thread.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool decoding_ = false;             // the loader holds a path it has not handed back yet
  std::deque<std::string> toDecode_;  // resolved paths
  std::deque<Decoded> decoded_;
  bool stopping_ = false;
  Scheduler* scheduler_ = nullptr;  // where finished loads are handed back
  std::thread loader_;
};

}  // namespace engine
