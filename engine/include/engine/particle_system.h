#pragma once
// A particle emitter configured by a particle property list (the common
// emitter keys: see docs/asset-formats.md). Gravity mode moves particles by
// speed, gravity, radial and tangential acceleration; radius mode spins them
// from a start radius to an end radius around the emitter. Particles live in
// the emitter's node space, so they follow the node when it moves.
//
// An emitter with a duration stops emitting when it runs out (-1 emits for
// ever); with auto-remove on, it leaves its parent once its last particle
// has died. Particles are drawn as one batch of textured squares.

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/ref_ptr.h"
#include "engine/renderer.h"
#include "engine/value.h"

namespace engine {

class Texture;

struct ParticleConfig {
  enum class Mode { Gravity, Radius };
  Mode mode = Mode::Gravity;
  float duration = -1;  // seconds; -1 = for ever
  int maxParticles = 0;
  float life = 0, lifeVar = 0;
  float angle = 0, angleVar = 0;  // degrees, counter-clockwise from +x
  Vec2 sourcePositionVar;
  float startSize = 0, startSizeVar = 0;
  float endSize = 0, endSizeVar = 0;  // endSize -1 = keep the start size
  float startSpin = 0, startSpinVar = 0;
  float endSpin = 0, endSpinVar = 0;
  Color4F startColor, startColorVar{0, 0, 0, 0};
  Color4F endColor, endColorVar{0, 0, 0, 0};
  bool additive = false;
  // Gravity mode.
  Vec2 gravity;
  float speed = 0, speedVar = 0;
  float radialAccel = 0, radialAccelVar = 0;
  float tangentialAccel = 0, tangentialAccelVar = 0;
  // Radius mode.
  float startRadius = 0, startRadiusVar = 0;
  float endRadius = 0;
  float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees
  std::string textureFileName;
};

// Reads a parsed particle property list. Missing keys keep the defaults
// above; out-of-range values are clamped and logged once under `sourceName`.
// False when `plist` is not a dictionary.
bool readParticleConfig(const Value& plist, std::string_view sourceName, ParticleConfig& out);

class ParticleSystem : public Node {
 public:
  // More particles than this in one emitter are never useful and a bad file
  // must not make us allocate without limit.
  static constexpr int kMaxParticles = 5000;

  // Null when the file is missing (reported once) or not a property list
  // (logged once). A missing texture is reported and the particles are drawn
  // as plain coloured squares.
  static ParticleSystem* create(std::string_view plistFile);
  static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture* texture);
  ~ParticleSystem() override;

  void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
  // Stops emitting; live particles play out.
  void stopSystem();
  // Kills every particle and starts emitting afresh.
  void resetSystem();
  bool isActive() const { return active_; }
  int getParticleCount() const { return int(particles_.size()); }
  int getTotalParticles() const { return config_.maxParticles; }
  void setDuration(float seconds) { config_.duration = seconds; }
  float getDuration() const { return config_.duration; }
  bool isBlendAdditive() const { return config_.additive; }
  void setBlendAdditive(bool additive) { config_.additive = additive; }
  const ParticleConfig& getConfig() const { return config_; }
  Texture* getTexture() const { return texture_; }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ParticleSystem() = default;

 private:
  struct Particle {
    Vec2 position;
    Vec2 direction;  // gravity mode: velocity
    float radialAccel, tangentialAccel;
    float angle, degreesPerSecond, radius, deltaRadius;  // radius mode (radians)
    Color4F color, deltaColor;
    float size, deltaSize;
    float rotation, deltaRotation;
    float timeToLive;
  };
  bool initWithConfig(const ParticleConfig& config, Texture* texture);
  float random11();  // uniform in [-1, 1]
  void addParticle();
  void updateParticle(Particle& p, float dt);

  ParticleConfig config_;
  RefPtr<Texture> texture_;
  std::vector<Particle> particles_;
  std::vector<TexturedVertex> vertices_;  // reused every frame
  std::minstd_rand random_;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool active_ = true;
  bool autoRemoveOnFinish_ = false;
};

}  // namespace engine
