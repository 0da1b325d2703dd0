#pragma once
// Textures by file name, loaded once and shared. Asking for a picture reads
// only its header (format and size, bounded); its pixels are decoded when it
// is first uploaded for drawing, so a run that draws nothing decodes nothing.
// Asynchronous loads work on one loader thread and come back to the main
// thread for the callback, so callbacks never race the frame; while a
// renderer is set (something draws) the loader decodes the pixels too, ahead
// of the first draw. Where there are no threads (built with GD_NO_THREADS, as
// for the browser) the main loop does one queued picture per turn instead,
// with the same callbacks.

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

  // Finds the picture `name` through FileLookup, PNG or JPEG, reading its
  // header only. Null when missing (reported once as a missing texture) or
  // when its header is not one we decode (logged once).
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
  // What the cache may hold across a screen change, counted as decoded
  // pixels: what is in use, and the most recently asked for of what is not,
  // so the next screen finds the menus, fonts and sheets it shares with the
  // last. Sized for a battle (about 52 MiB in use) and the upgrade and
  // loading screens around it, which a window must keep under 150 MB.
  static constexpr size_t kTextureBudgetBytes = size_t(64) << 20;
  // Drops textures nothing else holds, least recently asked for first, until
  // everything cached fits in `budgetBytes`; textures in use always stay.
  void trimToBudget(size_t budgetBytes = kTextureBudgetBytes);
  // Counts a cached picture as asked for now, without loading anything: a
  // screen that will ask for its pictures one by one says so first, so that
  // trimming between its asks drops what it does not need rather than what
  // it asks for last. Unknown or uncached names are left alone.
  void markWanted(std::string_view name);
  size_t textureCount() const { return textures_.size(); }
  // Pixel decodes so far, on any thread, and how many distinct pictures
  // they were (a picture decoded twice was dropped or re-uploaded between).
  unsigned long long decodeCount() const;
  size_t decodedPictureCount() const;
  // Calls `visit` with every cached texture (to hand them to a renderer
  // ahead of their first draw); `visit` must not add or remove textures.
  template <class Visit>
  void forEachTexture(Visit&& visit) const {
    for (const auto& entry : textures_) visit(*entry.second.texture);
  }

 private:
  friend class Texture;
  TextureCache() = default;
  struct Entry {
    RefPtr<Texture> texture;
    unsigned long long lastUse = 0;
  };
  struct Request {
    std::string path;
    bool pixels = false;  // decode them too, not just the header
  };
  struct Pending {
    uint64_t id;
    std::string key;
    LoadedCallback callback;
    const void* target;
    bool failed;  // nothing to load: runs with null
  };
  struct Decoded {
    std::string key;
    int width = 0, height = 0;
    Image image;  // empty when only the header was asked for
    bool ok = false;
    std::string problem;  // why reading failed
  };

  std::string keyFor(std::string_view name) const;
  Texture* insert(const std::string& key, int width, int height, Image pixels);
  Texture* touch(Entry& entry);
  bool inFlight(const std::string& key) const;
  void queueForDecoding(Request request);
  static Decoded load(const Request& request);
  static void countDecode(const std::string& path);
  // Main thread, at a texture's first upload: its pixels, checked against
  // the size its header gave. Logged once when they do not decode.
  static bool decodeFile(const std::string& path, int width, int height, Image& out);
#ifndef GD_NO_THREADS
  void startLoaderIfNeeded();
  void loaderMain();
#endif
  void deliverFinished();  // main thread
  void runPendingFor(const std::string& key, Texture* texture);
  void scheduleDelivery();
  bool ready(const Pending& p) const;

  std::map<std::string, Entry, std::less<>> textures_;
  std::vector<Pending> pending_;       // main thread only
  std::vector<std::string> inFlight_;  // keys queued to the loader
  uint64_t nextId_ = 1;
  unsigned long long useClock_ = 0;

  // Shared with the loader thread.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool decoding_ = false;  // the loader holds a path it has not handed back yet
  std::deque<Request> toDecode_;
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
