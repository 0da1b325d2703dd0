/*
 * Maps resolved file paths to shared textures and loads pictures at once or in the background.
 * addImage reads just the header, while addImageAsync records a pending callback and queues a
 * request that the loader thread, loaderTurn or waitForLoader turns into a Decoded result.
 * deliverFinished then moves results into textures_ and runs the callbacks that became ready.
 * mutex_ guards what the loader shares, such as toDecode_, decoded_ and scheduler_; textures_,
 * pending_ and inFlight_ are used without it and so belong to the main thread.
 */
#include "engine/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>

#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "image_header.h"

namespace engine {
namespace {

// PNG headers are in the first 33 bytes; a JPEG's frame header follows its
// tables and any metadata, well within this for pictures of ours.
constexpr size_t kHeaderBytes = 4096;

// Counted from the loader thread as well as from textures decoding on demand, hence the atomic
// here and the mutex for the set.
std::atomic<unsigned long long> gDecodes{0};
std::mutex gDecodedMutex;
std::set<std::string> gDecoded;  // paths

void logUndecodable(const std::string& path, const std::string& problem) {
  logOnce("texture:decode:" + path, LogLevel::Warning, "texture",
          "cannot decode \"" + path + "\"" + (problem.empty() ? "" : ": " + problem));
}

}  // namespace

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

TextureCache::~TextureCache() {
#ifndef GD_NO_THREADS
  {
    // Set under the lock so that the loader cannot test its wait condition, miss the change and
    // sleep through the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The loader finishes the request in its hands, if any; those still queued are dropped.
  if (loader_.joinable()) loader_.join();
#endif
}

// A name that resolves to no file is its own key. addImageAsync stores failed requests the same
// way, so unbindImageAsync finds them too.
std::string TextureCache::keyFor(std::string_view name) const {
  std::string path = FileLookup::instance().fullPathFor(name);
  return path.empty() ? std::string(name) : path;
}

Texture* TextureCache::insert(const std::string& key, int width, int height, Image pixels) {
  // The cache holds the first reference, so an unused texture is one with a
  // count of one even before the autorelease pool drains.
  auto* texture = new Texture(key, width, height, std::move(pixels));
  // useClock_ grows with each insert and touch, so a larger lastUse means a later use.
  textures_[key] = {RefPtr<Texture>::adopt(texture), ++useClock_};
  return texture;
}

Texture* TextureCache::touch(Entry& entry) {
  entry.lastUse = ++useClock_;
  return entry.texture;
}

bool TextureCache::inFlight(const std::string& key) const {
  return std::find(inFlight_.begin(), inFlight_.end(), key) != inFlight_.end();
}

unsigned long long TextureCache::decodeCount() const { return gDecodes.load(); }

size_t TextureCache::decodedPictureCount() const {
  std::lock_guard lock(gDecodedMutex);
  return gDecoded.size();
}

void TextureCache::countDecode(const std::string& path) {
  ++gDecodes;
  std::lock_guard lock(gDecodedMutex);
  gDecoded.insert(path);
}

Texture* TextureCache::addImage(std::string_view name) {
  std::string path = FileLookup::instance().fullPathFor(name);
  if (path.empty()) {
    reportMissingAsset("texture", name);
    return nullptr;
  }
  if (auto it = textures_.find(path); it != textures_.end()) return touch(it->second);
  // Without pixels this reads the size alone; the texture decodes itself when its image is first
  // asked for.
  Decoded header = load({path, false});
  if (!header.ok) {
    logUndecodable(path, header.problem);
    return nullptr;
  }
  return insert(path, header.width, header.height, {});
}

void TextureCache::addImageAsync(std::string_view name, LoadedCallback callback, const void* target) {
  std::string path = FileLookup::instance().fullPathFor(name);
  if (path.empty()) reportMissingAsset("texture", name);
  // A missing file gets an entry too, marked failed, so its callback still runs, with a null
  // texture, at a delivery.
  pending_.push_back(
      {nextId_++, path.empty() ? std::string(name) : path, std::move(callback), target, path.empty()});
  {
    // The loader thread reads scheduler_ in scheduleDelivery, so it is set under the lock.
    std::lock_guard lock(mutex_);
    scheduler_ = Director::instance().getScheduler();
  }
  // Pixels are worth decoding ahead only for a run that draws.
  const bool pixels = Director::instance().getRenderer() != nullptr;
  // A second request for a path already in flight queues no load: its pending entry waits for the
  // first one's result, and both callbacks get the same texture.
  if (!path.empty() && !inFlight(path)) {
    auto it = textures_.find(path);
    const Texture* cached = it == textures_.end() ? nullptr : touch(it->second);
    // A cached texture is loaded again only if this run draws and it has neither pixels nor an
    // uploaded handle, as after addImage.
    if (!cached || (pixels && !cached->hasPixels() && !cached->handle())) {
      inFlight_.push_back(path);
      queueForDecoding({path, pixels});
      return;
    }
  }
  scheduleDelivery();
}

void TextureCache::queueForDecoding(Request request) {
  {
    std::lock_guard lock(mutex_);
    toDecode_.push_back(std::move(request));
  }
#ifndef GD_NO_THREADS
  if (!threads_) return;  // the next main-loop turn takes it
  startLoaderIfNeeded();
  wake_.notify_one();
#endif
}

TextureCache::Decoded TextureCache::load(const Request& request) {
  Decoded result;
  result.key = request.path;
  std::string bytes;
  ImageHeader header;
  bool read = request.pixels ? FileLookup::readPath(request.path, bytes)
                             : FileLookup::readPathStart(request.path, kHeaderBytes, bytes);
  result.ok = read && readImageHeader(bytes, header, result.problem);
  // A header past the first bytes (a JPEG with large metadata) is looked for in the whole file.
  if (read && !result.ok && !request.pixels && bytes.size() == kHeaderBytes)
    result.ok = FileLookup::readPath(request.path, bytes) && readImageHeader(bytes, header, result.problem);
  if (!result.ok) return result;
  result.width = header.width;
  result.height = header.height;
  if (request.pixels) {
    // Counted before decoding, so a picture that fails to decode counts as well.
    countDecode(request.path);
    result.ok = decodeImage(bytes, result.image, &result.problem);
  }
  return result;
}

bool TextureCache::decodeFile(const std::string& path, int width, int height, Image& out) {
  std::string bytes;
  std::string problem;
  countDecode(path);
  bool ok = FileLookup::readPath(path, bytes) && decodeImage(bytes, out, &problem);
  // The texture took its size from the header, so pixels of another size are refused.
  if (ok && (out.width != width || out.height != height)) {
    problem = "it changed since its header was read";
    ok = false;
  }
  if (!ok) {
    out = Image{};
    logUndecodable(path, problem);
  }
  return ok;
}

bool TextureCache::waitForLoader(double timeoutSeconds) {
  std::unique_lock lock(mutex_);
  // Without a loader thread the whole queue is loaded right here, whatever the timeout, and the
  // answer is true.
  if (!threads_) {
    if (toDecode_.empty()) return true;
    while (!toDecode_.empty()) {
      Request request = std::move(toDecode_.front());
      toDecode_.pop_front();
      // Released while loading, and again before scheduleDelivery below, which locks the same
      // non-recursive mutex.
      lock.unlock();
      Decoded result = load(request);
      lock.lock();
      decoded_.push_back(std::move(result));
    }
    lock.unlock();
    scheduleDelivery();
    return true;
  }
  // False when the time runs out first. True means that loading is done, not that callbacks have
  // run; those wait for a delivery.
  return idle_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                        [this] { return toDecode_.empty() && !decoding_; });
}

void TextureCache::loaderTurn() {
  if (threads_) return;  // the loader thread hands back through the main-thread queue
  Request request;
  {
    std::lock_guard lock(mutex_);
    // Takes one request a call, so a long queue is spread over several turns.
    if (toDecode_.empty()) return;
    request = std::move(toDecode_.front());
    toDecode_.pop_front();
  }
  Decoded result = load(request);
  {
    std::lock_guard lock(mutex_);
    decoded_.push_back(std::move(result));
  }
  deliverFinished();
}

void TextureCache::setLoaderThreads(bool threads) {
#ifdef GD_NO_THREADS
  (void)threads;
#else
  if (threads == threads_) return;
  // Nothing queued one way is left for the other; long enough for any queue.
  constexpr double kSwitchPatience = 10.0;
  waitForLoader(kSwitchPatience);
  std::lock_guard lock(mutex_);
  threads_ = threads;
#endif
}

#ifndef GD_NO_THREADS
void TextureCache::startLoaderIfNeeded() {
  // The thread starts with the first threaded request and stays until the destructor joins it.
  if (!loader_.joinable()) loader_ = std::thread([this] { loaderMain(); });
}

void TextureCache::loaderMain() {
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      // With threads_ off the loader sleeps even if requests are queued, leaving them to
      // loaderTurn.
      wake_.wait(lock, [this] { return stopping_ || (threads_ && !toDecode_.empty()); });
      if (stopping_) break;
      request = std::move(toDecode_.front());
      toDecode_.pop_front();
      // Set under the same lock as the pop, so waitForLoader cannot see an empty queue and no
      // decoding while this request is still being loaded.
      decoding_ = true;
    }
    Decoded result = load(request);
    {
      std::lock_guard lock(mutex_);
      decoded_.push_back(std::move(result));
    }
    // Posted before decoding_ is cleared, so whoever waitForLoader wakes finds the delivery
    // already posted.
    scheduleDelivery();
    {
      std::lock_guard lock(mutex_);
      decoding_ = false;
    }
    idle_.notify_all();
  }
  releaseDecoderThreadState();
}
#endif

// Any thread. Every finished load posts one delivery; a delivery takes all
// that is finished, so extra ones find nothing and cost nothing.
void TextureCache::scheduleDelivery() {
  // Held during the call, and deliverFinished locks it too, so the scheduler has to queue the
  // function and not run it in place.
  std::lock_guard lock(mutex_);
  if (scheduler_) scheduler_->performFunctionInMainThread([this] { deliverFinished(); });
}

bool TextureCache::ready(const Pending& p) const { return p.failed || !inFlight(p.key); }

void TextureCache::deliverFinished() {
  std::deque<Decoded> finished;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that textures and callbacks are handled without the lock; a callback may call
    // addImageAsync, which takes it.
    finished.swap(decoded_);
  }
  for (Decoded& d : finished) {
    // Leaves the list even if the load failed, or its pending callbacks would never become ready.
    // A texture that addImage entered meanwhile keeps its identity below and just receives the
    // pixels.
    inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), d.key), inFlight_.end());
    if (!d.ok)
      logUndecodable(d.key, d.problem);
    else if (auto it = textures_.find(d.key); it != textures_.end())
      it->second.texture->adoptPixels(std::move(d.image));
    else
      insert(d.key, d.width, d.height, std::move(d.image));
  }
  // One at a time: a callback may add or unbind requests.
  for (;;) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [this](const Pending& p) { return ready(p); });
    if (it == pending_.end()) return;
    // Moved out and erased before the call, so changes to pending_ cannot invalidate it or run it
    // twice. The search then starts again from the front, which keeps ready requests in the order
    // they were made.
    Pending p = std::move(*it);
    pending_.erase(it);
    Texture* texture = nullptr;
    if (!p.failed)
      if (auto found = textures_.find(p.key); found != textures_.end()) texture = found->second.texture;
    if (p.callback) p.callback(texture);
  }
}

void TextureCache::unbindImageAsync(std::string_view name) {
  std::string key = keyFor(name);
  // Drops only the callbacks. A load under way goes on, and its texture still enters the cache.
  std::erase_if(pending_, [&](const Pending& p) { return p.key == key; });
}

void TextureCache::unbindAllImageAsync() { pending_.clear(); }

void TextureCache::unbindImageAsyncForTarget(const void* target) {
  std::erase_if(pending_, [&](const Pending& p) { return p.target == target; });
}

Texture* TextureCache::getTextureForKey(std::string_view name) const {
  // Unlike addImage, this lookup does not count as a use, so it does not protect the texture from
  // trimToBudget.
  auto it = textures_.find(keyFor(name));
  return it == textures_.end() ? nullptr : it->second.texture.get();
}

void TextureCache::removeTexture(Texture* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second.texture == texture) {
      const RefPtr<Texture> removed = std::move(it->second.texture);  // released once out of the cache
      textures_.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(std::string_view name) {
  auto it = textures_.find(keyFor(name));
  if (it == textures_.end()) return;
  const RefPtr<Texture> removed = std::move(it->second.texture);  // released once out of the cache
  textures_.erase(it);
}

void TextureCache::removeAllTextures() {
  const auto textures = std::move(textures_);  // released once out of the cache
  // A moved-from map is valid but not guaranteed empty, so it is cleared explicitly.
  textures_.clear();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // One reference is the cache's own, so nobody else holds this texture.
    if (it->second.texture->referenceCount() == 1) {
      const RefPtr<Texture> unused = std::move(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::markWanted(std::string_view name) {
  // Counts as a use for trimToBudget without loading anything; a name not in the cache is ignored.
  if (auto it = textures_.find(keyFor(name)); it != textures_.end()) touch(it->second);
}

void TextureCache::trimToBudget(size_t budgetBytes) {
  // Estimated at four bytes a pixel whether or not pixels are held: 1024 by 512 gives 2,097,152
  // bytes.
  auto bytesOf = [](const Texture& t) { return size_t(t.width()) * size_t(t.height()) * 4; };
  size_t held = 0;
  std::vector<std::pair<unsigned long long, std::string>> unused;  // last use, key
  for (const auto& [key, entry] : textures_) {
    // Textures in use are never dropped but fill the budget first; if they alone exceed it, all
    // unused ones go.
    if (entry.texture->referenceCount() == 1)
      unused.emplace_back(entry.lastUse, key);
    else
      held += bytesOf(*entry.texture);
  }
  std::sort(unused.begin(), unused.end(), std::greater<>());
  bool full = false;
  // Newest first. With a budget of 10 MB, 4 MB in use and unused textures of 4, 4 and 1 MB, the
  // first stays (8), the second would make 12 and goes, and the last goes too although it would
  // fit.
  for (const auto& [lastUse, key] : unused) {
    auto it = textures_.find(key);
    const size_t bytes = bytesOf(*it->second.texture);
    // Once one does not fit, older ones go too: what stays is what was used last.
    full = full || held + bytes > budgetBytes;
    if (!full) {
      held += bytes;
      continue;
    }
    const RefPtr<Texture> dropped = std::move(it->second.texture);
    textures_.erase(it);
  }
}

}  // namespace engine
