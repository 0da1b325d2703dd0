#include "engine/texture_cache.h"

#include <algorithm>
#include <chrono>

#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/log.h"
#include "engine/scheduler.h"

namespace engine {
namespace {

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
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (loader_.joinable()) loader_.join();
#endif
}

std::string TextureCache::keyFor(std::string_view name) const {
  std::string path = FileLookup::instance().fullPathFor(name);
  return path.empty() ? std::string(name) : path;
}

Texture* TextureCache::insert(const std::string& key, Image image) {
  if (image.empty()) return nullptr;
  // The cache holds the first reference, so an unused texture is one with a
  // count of one even before the autorelease pool drains.
  auto* texture = new Texture(std::move(image), key);
  textures_[key] = RefPtr<Texture>::adopt(texture);
  return texture;
}

Texture* TextureCache::addImage(std::string_view name) {
  std::string path = FileLookup::instance().fullPathFor(name);
  if (path.empty()) {
    reportMissingAsset("texture", name);
    return nullptr;
  }
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  std::string bytes;
  Image image;
  std::string problem;
  if (!FileLookup::readPath(path, bytes) || !decodeImage(bytes, image, &problem)) {
    logUndecodable(path, problem);
    return nullptr;
  }
  return insert(path, std::move(image));
}

void TextureCache::addImageAsync(std::string_view name, LoadedCallback callback, const void* target) {
  std::string path = FileLookup::instance().fullPathFor(name);
  if (path.empty()) reportMissingAsset("texture", name);
  pending_.push_back(
      {nextId_++, path.empty() ? std::string(name) : path, std::move(callback), target, path.empty()});
  {
    std::lock_guard lock(mutex_);
    scheduler_ = Director::instance().getScheduler();
  }
  if (!path.empty() && !textures_.count(path) &&
      std::find(inFlight_.begin(), inFlight_.end(), path) == inFlight_.end()) {
    inFlight_.push_back(path);
    queueForDecoding(path);
    return;
  }
  scheduleDelivery();
}

void TextureCache::queueForDecoding(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    toDecode_.push_back(path);
  }
#ifndef GD_NO_THREADS
  if (!threads_) return;  // the next main-loop turn takes it
  startLoaderIfNeeded();
  wake_.notify_one();
#endif
}

TextureCache::Decoded TextureCache::decode(const std::string& path) {
  Decoded result{path, {}, false, {}};
  std::string bytes;
  result.ok = FileLookup::readPath(path, bytes) && decodeImage(bytes, result.image, &result.problem);
  return result;
}

bool TextureCache::waitForLoader(double timeoutSeconds) {
  std::unique_lock lock(mutex_);
  if (!threads_) {
    if (toDecode_.empty()) return true;
    while (!toDecode_.empty()) {
      std::string path = std::move(toDecode_.front());
      toDecode_.pop_front();
      lock.unlock();
      Decoded result = decode(path);
      lock.lock();
      decoded_.push_back(std::move(result));
    }
    lock.unlock();
    scheduleDelivery();
    return true;
  }
  return idle_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                        [this] { return toDecode_.empty() && !decoding_; });
}

void TextureCache::loaderTurn() {
  if (threads_) return;  // the loader thread hands back through the main-thread queue
  std::string path;
  {
    std::lock_guard lock(mutex_);
    if (toDecode_.empty()) return;
    path = std::move(toDecode_.front());
    toDecode_.pop_front();
  }
  Decoded result = decode(path);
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
  if (!loader_.joinable()) loader_ = std::thread([this] { loaderMain(); });
}

void TextureCache::loaderMain() {
  for (;;) {
    std::string path;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || (threads_ && !toDecode_.empty()); });
      if (stopping_) break;
      path = std::move(toDecode_.front());
      toDecode_.pop_front();
      decoding_ = true;
    }
    Decoded result = decode(path);
    {
      std::lock_guard lock(mutex_);
      decoded_.push_back(std::move(result));
    }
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
  std::lock_guard lock(mutex_);
  if (scheduler_) scheduler_->performFunctionInMainThread([this] { deliverFinished(); });
}

bool TextureCache::ready(const Pending& p) const {
  return p.failed || textures_.count(p.key) ||
         std::find(inFlight_.begin(), inFlight_.end(), p.key) == inFlight_.end();
}

void TextureCache::deliverFinished() {
  std::deque<Decoded> finished;
  {
    std::lock_guard lock(mutex_);
    finished.swap(decoded_);
  }
  for (Decoded& d : finished) {
    inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), d.key), inFlight_.end());
    if (!d.ok)
      logUndecodable(d.key, d.problem);
    else if (!textures_.count(d.key))
      insert(d.key, std::move(d.image));
  }
  // One at a time: a callback may add or unbind requests.
  for (;;) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [this](const Pending& p) { return ready(p); });
    if (it == pending_.end()) return;
    Pending p = std::move(*it);
    pending_.erase(it);
    Texture* texture = nullptr;
    if (!p.failed)
      if (auto found = textures_.find(p.key); found != textures_.end()) texture = found->second;
    if (p.callback) p.callback(texture);
  }
}

void TextureCache::unbindImageAsync(std::string_view name) {
  std::string key = keyFor(name);
  std::erase_if(pending_, [&](const Pending& p) { return p.key == key; });
}

void TextureCache::unbindAllImageAsync() { pending_.clear(); }

void TextureCache::unbindImageAsyncForTarget(const void* target) {
  std::erase_if(pending_, [&](const Pending& p) { return p.target == target; });
}

Texture* TextureCache::getTextureForKey(std::string_view name) const {
  auto it = textures_.find(keyFor(name));
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second == texture) {
      const RefPtr<Texture> removed = std::move(it->second);  // released once out of the cache
      textures_.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(std::string_view name) {
  auto it = textures_.find(keyFor(name));
  if (it == textures_.end()) return;
  const RefPtr<Texture> removed = std::move(it->second);  // released once out of the cache
  textures_.erase(it);
}

void TextureCache::removeAllTextures() {
  const auto textures = std::move(textures_);  // released once out of the cache
  textures_.clear();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->referenceCount() == 1) {
      const RefPtr<Texture> unused = std::move(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
