#pragma once
// Textures by file name, loaded once and shared. Asynchronous loads decode on
// one loader thread and come back to the main thread for the upload and the
// callback, so callbacks never race the frame. Where there are no threads
// (built with GD_NO_THREADS, as for the browser) the main loop decodes one
// queued picture per turn instead, with the same callbacks.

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
  // Without a loader thread it decodes the queue itself, at once.
  bool waitForLoader(double timeoutSeconds);

  // Whether asynchronous loads decode on the loader thread (the default
  // where there are threads) or one per main-loop turn. Tests run both
  // ways; a build without threads has only the second, and ignores true.
  void setLoaderThreads(bool threads);
  bool loaderThreads() const { return threads_; }
  // Called by the director once per main-loop turn: without a loader
  // thread, decodes the next queued picture and hands back what is done.
  void loaderTurn();

  // The cached texture for `name` (resolved like addImage), or null. Never
  // loads and reports nothing.
  Texture* getTextureForKey(std::string_view name) const;
  void removeTexture(Texture* texture);
  void removeTextureForKey(std::string_view name);
  void removeAllTextures();
  // Drops every texture nothing else holds.
  void removeUnusedTextures();
  size_t textureCount() const { return textures_.size(); }
  // Calls `visit` with every cached texture (to hand them to a renderer
  // ahead of their first draw); `visit` must not add or remove textures.
  template <class Visit>
  void forEachTexture(Visit&& visit) const {
    for (const auto& entry : textures_) visit(*entry.second);
  }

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
  void queueForDecoding(const std::string& path);
  static Decoded decode(const std::string& path);
#ifndef GD_NO_THREADS
  void startLoaderIfNeeded();
  void loaderMain();
#endif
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
#ifdef GD_NO_THREADS
  bool threads_ = false;
#else
  bool threads_ = true;  // written by the main thread under the mutex
  std::thread loader_;
#endif
};

}  // namespace engine
