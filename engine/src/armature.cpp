/*
 * Shows a keyframed skeleton as a scene node. init() takes shared, read-only data from the
 * manager, looks up the sprite frames and measures the rest pose for size and anchor. From then on
 * update() advances the playback, pose() turns the current frame into one matrix per bone, and
 * only then do events go to the handlers; draw() just reads what pose() left behind. Bone looks up
 * the armature's vectors by index, so data, poses, matrices and displays must all stay in the same
 * bone order.
 */
#include "engine/armature.h"

#include <algorithm>
#include <cmath>

#include "engine/armature_data_manager.h"
#include "engine/log.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"

namespace engine {
namespace {

// Turns seconds into movement frames: at speed scale 1, half a second advances 30 frames.
constexpr float kFramesPerSecond = 60;
// getCurrentMovementID() returns a reference, so its empty answer needs storage that outlives the
// call.
const std::string kNoMovement;

// What an armature shows before it is given its data.
const std::shared_ptr<const ArmatureData>& emptyArmature() {
  static const std::shared_ptr<const ArmatureData> empty = std::make_shared<const ArmatureData>();
  return empty;
}

// The untrimmed picture rectangle of a display, in bone space.
Rect displayRect(const SpriteFrame& frame, const BoneDisplay& display) {
  const Size& full = frame.getOriginalSize();
  return {-display.anchor.x * full.width, -display.anchor.y * full.height, full.width, full.height};
}

}  // namespace

// --- Bone --------------------------------------------------------------------

const std::string& Bone::getName() const { return armature_->data_->bones[size_t(index_)].name; }
const BonePose& Bone::getPose() const { return armature_->poses_[size_t(index_)]; }
const AffineTransform& Bone::getTransformToArmature() const {
  return armature_->boneToArmature_[size_t(index_)];
}
// A key may name a display the bone does not have, which hides the bone; that case and a bone
// without displays both come out as -1.
int Bone::getDisplayIndex() const {
  int display = getPose().display;
  const auto& displays = armature_->data_->bones[size_t(index_)].displays;
  return display >= 0 && size_t(display) < displays.size() ? display : -1;
}

// --- ArmatureAnimation -------------------------------------------------------

void ArmatureAnimation::play(std::string_view movement, int /*durationTo*/, int loop) {
  const ArmatureData& data = *armature_->data_;
  const MovementData* found = data.movement(movement);
  // An unknown name returns before anything has changed, so the current movement plays on.
  if (!found) {
    reportMissingAsset("movement", data.name + "/" + std::string(movement));
    return;
  }
  // deliver() compares this count before each event, so if a handler plays something on the first
  // of three events, the other two are dropped.
  ++generation_;
  // Only the sign of loop counts: -3 becomes -1, 0 stays 0 and 5 becomes 1.
  playback_.play(found, loop < 0 ? -1 : loop == 0 ? 0 : 1);
  // Pose at once, so bone transforms read before the next update() already belong to the new
  // movement.
  armature_->pose();
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
  const auto& movements = armature_->data_->movements;
  if (index < 0 || size_t(index) >= movements.size()) {
    reportMissingAsset("movement", armature_->data_->name + "/#" + std::to_string(index));
    return;
  }
  play(movements[size_t(index)].name, durationTo, loop);
}

// Does not pose again, so the bones keep their last matrices until the next pose().
void ArmatureAnimation::stop() {
  ++generation_;
  playback_.stop();
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
  return playback_.movement() ? playback_.movement()->name : kNoMovement;
}

int ArmatureAnimation::getMovementCount() const { return int(armature_->data_->movements.size()); }

bool ArmatureAnimation::hasMovement(std::string_view movement) const {
  return armature_->data_->movement(movement) != nullptr;
}

void ArmatureAnimation::update(float seconds) {
  if (paused_) return;
  events_.clear();
  playback_.advance(seconds * kFramesPerSecond * speedScale_, events_);
  // Posed before the events go out, so a handler sees the bones at the new frame.
  armature_->pose();
  // Must stay last: when deliver() lets go of its reference, the armature may be destroyed.
  if (!events_.empty()) deliver();
}

void ArmatureAnimation::deliver() {
  // A handler may remove the armature, so it is kept alive until the last
  // event is out; it may also play or stop, which ends the old movement's
  // events; and it may replace the handlers, so each call uses a copy.
  const RefPtr<Armature> armature(armature_);
  const unsigned long generation = generation_;
  // The events move to a local vector because a handler that leads back to update() would clear
  // events_ in the middle of the loop.
  std::vector<PlaybackEvent> events;
  events.swap(events_);
  for (const PlaybackEvent& e : events) {
    if (generation_ != generation) break;
    if (e.isFrameEvent) {
      if (!frameHandler_ || e.bone < 0 || size_t(e.bone) >= armature->bones_.size()) continue;
      FrameEventHandler handler = frameHandler_;
      handler(&armature->bones_[size_t(e.bone)], e.name, e.frame, getCurrentFrameIndex());
    } else if (movementHandler_) {
      MovementEventHandler handler = movementHandler_;
      handler(armature, e.movementType, e.name);
    }
  }
  // Keep the buffer's capacity for the next frame.
  events.clear();
  // Swap back only into an empty buffer, or events gathered in the meantime would be lost.
  if (events_.empty()) events_.swap(events);
}

// --- Armature ----------------------------------------------------------------

Armature* Armature::create(std::string_view name) {
  auto* armature = new Armature();
  // Until init() succeeds nobody else holds the object, so it can be deleted directly. Afterwards
  // the pool releases that first reference, and a caller who wants to keep the armature must hold
  // one of its own.
  if (!armature->init(name)) {
    delete armature;
    return nullptr;
  }
  armature->autorelease();
  return armature;
}

// Starting on the shared empty data lets data_ be read without a null check before init().
Armature::Armature() : data_(emptyArmature()), animation_(new ArmatureAnimation(this)) {}

Armature::~Armature() = default;

bool Armature::init(std::string_view name) {
  // Both tests are needed: data without bones can still have a name, and data without a name can
  // have bones.
  if (!bones_.empty() || !data_->name.empty()) return false;  // already an armature of some name
  std::shared_ptr<const ArmatureData> data = ArmatureDataManager::instance().getArmatureData(name);
  if (!data) {
    reportMissingAsset("armature", name);
    return false;
  }
  // data_ is set only after this, so a failed init() leaves the empty data in place.
  if (!Node::init()) return false;
  data_ = std::move(data);
  setName(data_->name);
  const size_t count = data_->bones.size();
  bones_.reserve(count);
  displays_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    bones_.push_back(Bone(this, int(i)));
    for (const BoneDisplay& display : data_->bones[i].displays) {
      // A frame that is not found still takes its slot, so indexes here match those in the data;
      // init() and draw() skip the null.
      displays_[i].emplace_back(SpriteFrameCache::instance().getSpriteFrameByName(display.frame));
    }
    drawOrder_.push_back(int(i));
  }
  // Stable, so bones of equal z keep their file order: z values 0, 2, 0 draw as bones 0, 2, 1.
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                   [&](int a, int b) { return data_->bones[size_t(a)].z < data_->bones[size_t(b)].z; });

  // Size and origin from the rest pose.
  pose();
  bool any = false;
  Rect bounds;
  for (size_t i = 0; i < count; ++i) {
    const auto& displays = data_->bones[i].displays;
    // The rest pose shows display 0, so only that one counts towards the bounds.
    if (displays.empty() || !displays_[i][0]) continue;
    Rect r = boneToArmature_[i].applyRect(displayRect(*displays_[i][0], displays[0]));
    bounds = any ? bounds.unionWith(r) : r;
    any = true;
  }
  // Bounds starting at (-40, -10) with size 100 x 50 give an origin of (40, 10) and an anchor of
  // (0.4, 0.2), so the node's position falls on the armature's own origin. Without pictures the
  // size is zero and the anchor stays 0 instead of dividing by it.
  originInNode_ = {-bounds.minX(), -bounds.minY()};
  setContentSize(bounds.size);
  const Size& size = bounds.size;
  setAnchorPoint({size.width > 0 ? originInNode_.x / size.width : 0,
                  size.height > 0 ? originInNode_.y / size.height : 0});
  return true;
}

Bone* Armature::getBone(std::string_view name) {
  int index = data_->boneIndex(name);
  return index < 0 ? nullptr : &bones_[size_t(index)];
}

Bone* Armature::getBone(int index) {
  return index >= 0 && size_t(index) < bones_.size() ? &bones_[size_t(index)] : nullptr;
}

void Armature::pose() {
  evaluatePose(*data_, animation_->playback_.movement(), animation_->playback_.currentFrame(), poses_);
  boneToArmature_.resize(poses_.size());
  for (size_t i = 0; i < poses_.size(); ++i) {
    AffineTransform local = poseTransform(poses_[i]);
    int parent = data_->bones[i].parent;
    // Parents come earlier in the file, so theirs is already computed.
    boneToArmature_[i] = parent >= 0 && size_t(parent) < i ? boneToArmature_[size_t(parent)] * local : local;
  }
}

void Armature::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void Armature::update(float dt) { animation_->update(dt); }

void Armature::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const Color3B& color = getDisplayedColor();
  const float opacity = float(getDisplayedOpacity());
  // Bone matrices are relative to the armature's origin, the node's to the corner of its content
  // rectangle; this shift joins the two.
  const AffineTransform originToWorld =
      nodeToWorld * AffineTransform{1, 0, 0, 1, originInNode_.x, originInNode_.y};
  TexturedQuad quad;
  for (int index : drawOrder_) {
    const size_t i = size_t(index);
    const BonePose& pose = poses_[i];
    if (pose.display < 0 || size_t(pose.display) >= displays_[i].size()) continue;
    const SpriteFrame* frame = displays_[i][size_t(pose.display)];
    if (!frame || pose.opacity <= 0) continue;
    const BoneDisplay& display = data_->bones[i].displays[size_t(pose.display)];
    const Rect full = displayRect(*frame, display);
    const Size& trimmed = frame->getRect().size;
    const Vec2 offset = frame->getOffset();
    quad.texture = frame->getTexture();
    quad.source = frame->getRect();
    quad.rotated = frame->isRotated();
    // The trimmed picture is centred in the full one and then moved by its offset: full width 100
    // from -50, trimmed width 60 and offset 5 give -50 + 20 + 5 = -25.
    quad.destination = {full.minX() + (full.size.width - trimmed.width) / 2 + offset.x,
                        full.minY() + (full.size.height - trimmed.height) / 2 + offset.y, trimmed.width,
                        trimmed.height};
    quad.nodeToWorld = originToWorld * boneToArmature_[i];
    // Both opacities run from 0 to 255, so their product is scaled back: 128 and 128 give 64. The
    // clamp keeps the cast to uint8_t in range.
    const float alpha = std::clamp(opacity * pose.opacity / 255.0f, 0.0f, 255.0f);
    quad.tint = {color.r, color.g, color.b, uint8_t(std::lround(alpha))};
    renderer.drawTexturedQuad(quad);
  }
}

}  // namespace engine
