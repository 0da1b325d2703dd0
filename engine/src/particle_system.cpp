/*
 * Loads particle effects from property lists and runs them as scene nodes. A file is parsed into a
 * ParticleConfig, remembered by its resolved path, and handed with its texture to a new system,
 * which keeps its own copy. Once the node enters the scene, update emits particles, ages them and
 * drops the dead ones, and draw turns the rest into textured quads in the node's own space.
 * Randomness is drawn when a particle is born; after that it moves by stored rates, so a run
 * repeats when systems are created and stepped in the same order.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/file_lookup.h"
#include "engine/log.h"
#include "engine/plist.h"
#include "engine/string_hash.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {

// The name in quotes, for log lines.
std::string quotedEffect(std::string_view name) {
  std::string out(1, '"');
  out.append(name);
  out.push_back('"');
  return out;
}

// No real effect needs more than this; it keeps a bad file's numbers from
// overflowing the simulation.
constexpr float kLimit = 1e6f;

// Reads typed values out of one effect's dictionary and forces them into a usable range, logging
// what it had to change. It holds a reference and a view, so the map and the source name must
// outlive it.
class ConfigReader {
 public:
  ConfigReader(const ValueMap& map, std::string_view source) : map_(map), source_(source) {}

  // A missing key gives the fallback silently; a value outside lo..hi is logged and clamped, not
  // refused. With lo 0 and hi 1, a stored 1.5 is read as 1.
  float number(const char* key, float fallback, float lo = -kLimit, float hi = kLimit) {
    auto it = map_.find(key);
    if (it == map_.end()) return fallback;
    double v = it->second.asDouble(double(fallback));
    // Tested before the range, because comparisons with NaN are false and it would pass through
    // both the check and the clamp.
    if (!std::isfinite(v)) {
      complain(key);
      return fallback;
    }
    if (v < lo || v > hi) {
      complain(key);
      v = std::clamp(v, double(lo), double(hi));
    }
    return float(v);
  }

  // Builds four keys from the prefix, so "startColor" reads "startColorRed" through
  // "startColorAlpha". Each channel is held to 0..1, the variances too.
  Color4F color(const char* prefix, Color4F fallback) {
    std::string p = prefix;
    return {number((p + "Red").c_str(), fallback.r, 0, 1), number((p + "Green").c_str(), fallback.g, 0, 1),
            number((p + "Blue").c_str(), fallback.b, 0, 1), number((p + "Alpha").c_str(), fallback.a, 0, 1)};
  }

  std::string text(const char* key) {
    auto it = map_.find(key);
    return it == map_.end() ? std::string() : it->second.asString();
  }

 private:
  // The log key is the source name alone, so all the bad values of one file share a key.
  void complain(const char* key) {
    logOnce("particles:" + std::string(source_), LogLevel::Warning, "particles",
            std::string(source_) + ": value of \"" + key + "\" is out of range");
  }
  const ValueMap& map_;
  std::string_view source_;
};

// Compares whole path components, so "fx/spark.png" and "a..b.png" pass while "../spark.png" does
// not. An empty or absolute name is refused as well.
bool staysInFolder(const std::string& name) {
  std::filesystem::path p(name);
  if (name.empty() || p.is_absolute()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// Start and end colours are a base plus or minus a variance, and stepping can overshoot by part of
// a frame, so both paths bring channels back to 0..1 here.
Color4F clampColor(Color4F c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f)};
}

// Successive systems get successive seeds: two copies of one effect look different, yet the same
// order of creation gives the same seeds in the next run.
unsigned nextSeed() {
  // Effects are cosmetic, but runs should still repeat exactly.
  static unsigned seed = 12345;
  return seed++;
}

}  // namespace

// Resets `out` first, so it holds defaults even when the plist is not a dictionary and false is
// returned. Missing or bad entries do not fail the read; they fall back or are clamped.
bool readParticleConfig(const Value& plist, std::string_view sourceName, ParticleConfig& out) {
  out = {};
  if (plist.type() != Value::Type::Map) return false;
  ConfigReader r(plist.asMap(), sourceName);
  out.mode = r.number("emitterType", 0) == 1 ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity;
  out.duration = r.number("duration", -1);
  // All negative durations become -1, which update takes as emitting without end. Zero is kept and
  // means stopping after the first step.
  if (out.duration < 0) out.duration = -1;
  // Clamped while still a float, so the conversion to int cannot overflow; a fraction is cut off,
  // 10.9 giving 10.
  out.maxParticles = int(r.number("maxParticles", 0, 0, float(ParticleSystem::kMaxParticles)));
  out.life = r.number("particleLifespan", 0, 0);
  out.lifeVar = r.number("particleLifespanVariance", 0);
  out.angle = r.number("angle", 0);
  out.angleVar = r.number("angleVariance", 0);
  out.sourcePositionVar = {r.number("sourcePositionVariancex", 0), r.number("sourcePositionVariancey", 0)};
  out.startSize = r.number("startParticleSize", 0, 0);
  out.startSizeVar = r.number("startParticleSizeVariance", 0);
  // The lower limit is -1, not 0, because exactly -1 tells addParticle to keep the start size for
  // the whole life.
  out.endSize = r.number("finishParticleSize", 0, -1);
  out.endSizeVar = r.number("finishParticleSizeVariance", 0);
  out.startSpin = r.number("rotationStart", 0);
  out.startSpinVar = r.number("rotationStartVariance", 0);
  out.endSpin = r.number("rotationEnd", 0);
  out.endSpinVar = r.number("rotationEndVariance", 0);
  out.startColor = r.color("startColor", {1, 1, 1, 1});
  out.startColorVar = r.color("startColorVariance", {0, 0, 0, 0});
  // The default end alpha is 0, so an effect that names no finish colour fades out.
  out.endColor = r.color("finishColor", {1, 1, 1, 0});
  out.endColorVar = r.color("finishColorVariance", {0, 0, 0, 0});
  int src = int(r.number("blendFuncSource", 770)), dst = int(r.number("blendFuncDestination", 771));
  // Two source factors count as additive, provided the destination is 1; all other pairs, the
  // defaults 770 and 771 among them, draw with normal blending.
  out.additive = dst == 1 && (src == 770 || src == 1);
  out.gravity = {r.number("gravityx", 0), r.number("gravityy", 0)};
  out.speed = r.number("speed", 0);
  out.speedVar = r.number("speedVariance", 0);
  out.radialAccel = r.number("radialAcceleration", 0);
  out.radialAccelVar = r.number("radialAccelVariance", 0);
  out.tangentialAccel = r.number("tangentialAcceleration", 0);
  out.tangentialAccelVar = r.number("tangentialAccelVariance", 0);
  out.startRadius = r.number("maxRadius", 0);
  out.startRadiusVar = r.number("maxRadiusVariance", 0);
  out.endRadius = r.number("minRadius", 0);
  out.rotatePerSecond = r.number("rotatePerSecond", 0);
  out.rotatePerSecondVar = r.number("rotatePerSecondVariance", 0);
  out.textureFileName = r.text("textureFileName");
  return true;
}

namespace {

// A particle file as read once: bursts are made during play, and the frame
// loop must not read their files again.
struct LoadedEffect {
  ParticleConfig config;
  std::string texturePath;  // resolved; empty without a texture
};

// Keyed by resolved path, so different names that lead to one file share an entry. Entries hold
// the texture's path and not a pointer, leaving its lifetime to the texture cache.
StringMap<LoadedEffect>& loadedEffects() {
  static StringMap<LoadedEffect> effects;
  return effects;
}

}  // namespace

// Returns an autoreleased system, or null when the plist cannot be read or is not a dictionary. A
// texture that fails to load does not stop creation.
ParticleSystem* ParticleSystem::create(std::string_view plistFile) {
  const std::string path = FileLookup::instance().fullPathFor(plistFile);
  // An unresolved name has an empty path, which cannot tell one file from another, so it neither
  // matches an entry here nor is stored below.
  if (auto it = loadedEffects().find(path); !path.empty() && it != loadedEffects().end()) {
    const LoadedEffect& effect = it->second;
    Texture* texture =
        effect.texturePath.empty() ? nullptr : TextureCache::instance().addImage(effect.texturePath);
    return createWithConfig(effect.config, texture);
  }
  Value plist = loadPlist(plistFile);  // reports a missing file, logs a malformed one
  if (plist.isNull()) return nullptr;
  ParticleConfig config;
  if (!readParticleConfig(plist, plistFile, config)) {
    logOnce("particles:" + std::string(plistFile), LogLevel::Warning, "particles",
            quotedEffect(plistFile) + " is not a particle dictionary");
    return nullptr;
  }
  Texture* texture = nullptr;
  bool keep = true;
  std::string texturePath;
  if (!config.textureFileName.empty()) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // The error_code overload makes a failed check count as absent instead of throwing. Names that
    // leave the folder go to the general lookup in the other branch.
    if (staysInFolder(config.textureFileName) &&
        std::filesystem::exists(folder / config.textureFileName, ec)) {
      texturePath = (folder / config.textureFileName).string();
      texture = TextureCache::instance().addImage(texturePath);
    } else {
      // Not beside its file: looked up anew each time, as it may still appear.
      texture = TextureCache::instance().addImage(config.textureFileName);  // reports a miss
      keep = false;
    }
  }
  if (keep && !path.empty()) loadedEffects()[path] = {config, texturePath};
  return createWithConfig(config, texture);
}

// Goes through create for its side effects: the parsed config is remembered and the texture
// requested. The system made on the way is left to the autorelease pool.
bool ParticleSystem::preload(std::string_view plistFile) { return create(plistFile) != nullptr; }

// A failed init deletes the system directly, as it is not in the autorelease pool yet. On success
// the caller must take its own reference, or add it to a parent, to keep it.
ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
  auto* system = new ParticleSystem();
  if (!system->initWithConfig(config, texture)) {
    delete system;
    return nullptr;
  }
  system->autorelease();
  return system;
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture* texture) {
  if (!Node::init()) return false;
  config_ = config;
  // Clamped again because a config can also arrive here without passing through
  // readParticleConfig; a negative count would become a huge size in the reserve below.
  config_.maxParticles = std::clamp(config_.maxParticles, 0, kMaxParticles);
  texture_ = texture;
  particles_.reserve(size_t(config_.maxParticles));
  random_.seed(nextSeed());
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

// Uniform from -1 up to 1, used as base + variance * random11(). Each call advances the generator,
// so adding, dropping or reordering calls changes what a given seed produces.
float ParticleSystem::random11() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_); }

// Ends emission only: particles already alive keep moving and fading in update until their time
// runs out.
void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = config_.duration;
  emitCounter_ = 0;
}

// Starts over with no particles, but the generator is not reseeded, so the second run differs from
// the first.
void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Draws all of a particle's random values once and turns each start and end pair into a rate per
// second, so updateParticle only has to add.
void ParticleSystem::addParticle() {
  const ParticleConfig& c = config_;
  Particle p{};
  p.timeToLive = std::max(0.0f, c.life + c.lifeVar * random11());
  // A lower bound for the divisions below. The real timeToLive may still be 0, and such a particle
  // is dropped by the ageing loop of the same update.
  const float ttl = std::max(p.timeToLive, 1e-4f);
  p.position = {c.sourcePositionVar.x * random11(), c.sourcePositionVar.y * random11()};

  Color4F start = clampColor(
      {c.startColor.r + c.startColorVar.r * random11(), c.startColor.g + c.startColorVar.g * random11(),
       c.startColor.b + c.startColorVar.b * random11(), c.startColor.a + c.startColorVar.a * random11()});
  Color4F end =
      clampColor({c.endColor.r + c.endColorVar.r * random11(), c.endColor.g + c.endColorVar.g * random11(),
                  c.endColor.b + c.endColorVar.b * random11(), c.endColor.a + c.endColorVar.a * random11()});
  p.color = start;
  // Change per second: alpha from 1 to 0 over 2 seconds gives -0.5, so after half a second it
  // stands at 0.75.
  p.deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                  (end.a - start.a) / ttl};

  p.size = std::max(0.0f, c.startSize + c.startSizeVar * random11());
  float endSize = c.endSize == -1 ? p.size : std::max(0.0f, c.endSize + c.endSizeVar * random11());
  p.deltaSize = (endSize - p.size) / ttl;

  p.rotation = c.startSpin + c.startSpinVar * random11();
  p.deltaRotation = (c.endSpin + c.endSpinVar * random11() - p.rotation) / ttl;

  const float angle = degreesToRadians(c.angle + c.angleVar * random11());
  if (c.mode == ParticleConfig::Mode::Gravity) {
    float speed = c.speed + c.speedVar * random11();
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
  } else {
    p.radius = c.startRadius + c.startRadiusVar * random11();
    p.deltaRadius = (c.endRadius - p.radius) / ttl;
    p.angle = angle;
    // The field holds radians per second despite its name; 180 in the file becomes about 3.14,
    // ready to be added to p.angle.
    p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVar * random11());
    // Overwrites the scattered source position, as radius mode places particles by angle and
    // distance alone. The minus signs put angle 0 on the left: radius 50 starts at (-50, 0).
    p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
  }
  particles_.push_back(p);
}

void ParticleSystem::updateParticle(Particle& p, float dt) {
  if (config_.mode == ParticleConfig::Mode::Gravity) {
    Vec2 radial;
    float length = p.position.length();
    // A particle exactly on the emitter's origin has no outward direction, and dividing by its
    // length would yield NaN that then stays in its position.
    if (length > 0) radial = p.position / length;
    Vec2 tangential(-radial.y, radial.x);
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
    // Velocity changes before position, so the step already uses the new speed: from rest, gravity
    // -100 and dt 0.1 give a speed of -10 and a move of -1.
    p.direction += accel * dt;
    p.position += p.direction * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
  }
  p.color = clampColor({p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                        p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt});
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

// Emits first and ages afterwards, so new particles are moved in the same step. The negated test
// below also turns away a NaN dt.
void ParticleSystem::update(float dt) {
  if (!(dt > 0)) return;
  if (active_ && config_.maxParticles > 0) {
    // The rate that keeps the emitter about full: 100 particles living 2 seconds means 50 a
    // second, so a dt of 0.1 adds 5. Fractions stay in emitCounter_ for the next step.
    const float rate =
        config_.life > 0 ? float(config_.maxParticles) / config_.life : float(config_.maxParticles);
    emitCounter_ += dt * rate;
    while (int(particles_.size()) < config_.maxParticles && emitCounter_ >= 1) {
      addParticle();
      emitCounter_ -= 1;
    }
    // A full emitter does not save up particles for later.
    emitCounter_ = std::min(emitCounter_, 1.0f);
    elapsed_ += dt;
    if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive > 0) {
      updateParticle(p, dt);
      ++i;
    } else {
      // The last particle takes the dead one's place, avoiding a shift of the whole array. The
      // index stays put so that the moved particle is aged in this step too.
      p = particles_.back();
      particles_.pop_back();
    }
  }
  // Kept as the last statement, since leaving the parent may release the final reference to this
  // system.
  if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) removeFromParentAndCleanup(true);
}

// Builds two triangles per visible particle and submits them in one call. vertices_ is a member so
// that its storage is reused from frame to frame.
void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (particles_.empty()) return;
  vertices_.clear();
  const float opacity = float(getDisplayedOpacity()) / 255.0f;
  const Color3B& tint = getDisplayedColor();
  const float w = texture_ ? float(texture_->width()) : 0, h = texture_ ? float(texture_->height()) : 0;
  auto channel = [](float v, uint8_t t) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * float(t)));
  };
  for (const Particle& p : particles_) {
    if (p.size <= 0) continue;
    const float half = p.size / 2;
    const float rad = degreesToRadians(p.rotation);
    // In corner, 90 degrees gives cs 0 and sn 1, so the offset (0, 1) becomes (1, 0): the top edge
    // turns to the right.
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Clockwise rotation in a y-up space.
    auto corner = [&](float x, float y) { return p.position + Vec2(x * cs + y * sn, -x * sn + y * cs); };
    Color4B color{channel(p.color.r, tint.r), channel(p.color.g, tint.g), channel(p.color.b, tint.b),
                  uint8_t(std::lround(std::clamp(p.color.a * opacity, 0.0f, 1.0f) * 255))};
    // Texture coordinates are in pixels with v growing downwards, so the bottom corners take h and
    // the top ones 0.
    TexturedVertex bl{corner(-half, -half), {0, h}, color}, br{corner(half, -half), {w, h}, color},
        tl{corner(-half, half), {0, 0}, color}, tr{corner(half, half), {w, 0}, color};
    vertices_.insert(vertices_.end(), {bl, br, tl, tl, br, tr});
  }
  if (!vertices_.empty())
    renderer.drawTriangles(texture_, vertices_.data(), vertices_.size(), nodeToWorld,
                           config_.additive ? BlendMode::Additive : BlendMode::Normal);
}

}  // namespace engine
