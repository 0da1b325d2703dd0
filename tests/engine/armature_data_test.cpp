/*
 * Feeds armature JSON, well formed, oversized and broken, through the parser and checks the
 * resulting data without a scene or renderer. Parsed movements are then used in two separate ways:
 * evaluatePose turns a movement and a frame number into one pose per bone, and MovementPlayback
 * turns steps counted in frames into a list of events. Playback appends to a list the test owns,
 * so a test that looks at one stretch of time clears that list first. Event lists are flattened to
 * short strings so that a whole sequence can be compared at once.
 */
#include "engine/armature_data.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/log.h"
#include "engine/movement_playback.h"

using namespace engine;

namespace {

// In "attack" the arm's track is written before the body's, yet both have an event at frame 12 and
// the tests expect the body's "shout" first. The body is bone 0, so changing the bone order here
// would upset those expected lists.
const char* kWalker = R"({
  "atlases": ["walker.plist"],
  "armatures": [{ "name": "Walker", "bones": [
    { "name": "body", "x": 0, "y": 50, "displays": [{ "frame": "body.png" }] },
    { "name": "arm", "parent": "body", "x": 10, "rotation": 90, "displays": [{ "frame": "arm.png", "anchorX": 0 }] }
  ]}],
  "animations": [{ "armature": "Walker", "movements": [
    { "name": "walk", "duration": 10, "loop": true,
      "bones": { "body": [ { "frame": 0, "y": 0 }, { "frame": 10, "y": 10 } ] } },
    { "name": "attack", "duration": 20, "loop": false,
      "bones": { "arm": [ { "frame": 0 }, { "frame": 5, "event": "wind" }, { "frame": 12, "rotation": 45, "event": "hit" } ],
                 "body": [ { "frame": 12, "event": "shout" } ] } }
  ]}]
})";

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// Callers keep the result in a local, since the movements they evaluate and play are looked up in
// it.
ArmatureFileData load(const char* text) {
  ArmatureFileData data;
  EXPECT_TRUE(parseArmatureFile(text, "walker.ExportJson", data));
  return data;
}

// A frame event becomes its name and frame, such as "hit@12", and a movement event becomes one
// word. Any movement type other than Start and Complete reads as "loop".
std::vector<std::string> names(const std::vector<PlaybackEvent>& events) {
  std::vector<std::string> out;
  for (auto& e : events) {
    if (e.isFrameEvent)
      out.push_back(e.name + "@" + std::to_string(e.frame));
    else
      out.push_back(e.movementType == MovementEventType::Start      ? "start"
                    : e.movementType == MovementEventType::Complete ? "complete"
                                                                    : "loop");
  }
  return out;
}

}  // namespace

TEST(ArmatureData, ParsesBonesMovementsAndPoses) {
  auto data = load(kWalker);
  ASSERT_EQ(data.armatures.size(), 1u);
  const ArmatureData& a = data.armatures[0];
  EXPECT_EQ(data.atlases, std::vector<std::string>{"walker.plist"});
  ASSERT_EQ(a.bones.size(), 2u);
  // The file names the parent, "body", while the parsed bone holds that parent's index in the bone
  // list.
  EXPECT_EQ(a.bones[1].parent, 0);
  EXPECT_FLOAT_EQ(a.bones[1].displays[0].anchor.x, 0);
  const MovementData* walk = a.movement("walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_TRUE(walk->loop);
  EXPECT_EQ(a.movement("run"), nullptr);

  std::vector<BonePose> pose;
  evaluatePose(a, walk, 5, pose);
  EXPECT_FLOAT_EQ(pose[0].position.y, 55);  // rest 50 + half of the 0..10 offset
  evaluatePose(a, a.movement("attack"), 30, pose);
  EXPECT_FLOAT_EQ(pose[1].rotation, 135);  // rest 90 + last key holds after its frame
  // With no movement given, the pose is the rest pose, so the arm is back at its own 90 degrees.
  evaluatePose(a, nullptr, 0, pose);
  EXPECT_FLOAT_EQ(pose[1].rotation, 90);

  // Clockwise: a bone rotated 90 degrees turns +x into -y.
  BonePose turned;
  turned.rotation = 90;
  Vec2 p = poseTransform(turned).apply({1, 0});
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, -1, 1e-5);
}

// A file declaring far more than any armature needs loads at once, within
// the limits, and says so naming the file; a movement of a billion frames
// ends within the limit, so nothing waits on it for ever.
TEST(ArmatureData, WhatAFileMayDeclareIsBounded) {
  const std::size_t bones = 200'000;
  std::string text = R"({"armatures": [{"name": "Huge", "bones": [)";
  for (std::size_t i = 0; i < bones; ++i) {
    const std::string name = "b" + std::to_string(i);
    text += R"({"name": ")" + name + R"(", "displays": [{"frame": "f.png"}])";
    // Every bone hangs from the one before it, which makes a single chain 200,000 deep rather than
    // a flat list.
    if (i > 0) text += R"(, "parent": "b)" + std::to_string(i - 1) + R"(")";
    text += "}";
    text += i + 1 < bones ? "," : "";
  }
  text += R"(]}], "animations": [{"armature": "Huge", "movements": [)";
  // "die" is written first so that it is still there after the list of movements is cut. It
  // exceeds two limits by itself, with its duration and with 5000 keys on one bone.
  text += R"({"name": "die", "duration": 1e9, "bones": {"b0": [)";
  for (int k = 0; k < 5000; ++k)
    text += std::string(k ? "," : "") + R"({"frame": )" + std::to_string(k) + "}";
  text += R"(]}})";
  // These bring the total to 301 movements. Each starts with a comma because "die" is already in
  // the array.
  for (int m = 0; m < 300; ++m) text += R"(, {"name": "m)" + std::to_string(m) + R"(", "duration": 2})";
  text += "]}]}";

  resetDiagnostics();
  std::vector<std::string> lines;
  // The message arrives as a view, so its text is copied into a string to be read after the call.
  setLogSink([&](LogLevel, std::string_view, std::string_view message) { lines.emplace_back(message); });
  const auto start = std::chrono::steady_clock::now();
  ArmatureFileData data;
  ASSERT_TRUE(parseArmatureFile(text, "huge.ExportJson", data));
  const auto took = std::chrono::steady_clock::now() - start;
  setLogSink({});
  ASSERT_EQ(data.armatures.size(), 1u);
  const ArmatureData& huge = data.armatures[0];
  EXPECT_EQ(huge.bones.size(), ArmatureLimits::kBones);
  EXPECT_EQ(huge.movements.size(), ArmatureLimits::kMovements);
  const MovementData* die = huge.movement("die");
  ASSERT_NE(die, nullptr);
  EXPECT_EQ(die->duration, ArmatureLimits::kDurationFrames);
  EXPECT_EQ(die->boneFrames[0].size(), ArmatureLimits::kKeyFramesPerBone);
  // A generous wall-clock bound, there to catch work that grows with the square of the declared
  // bone count.
  EXPECT_LT(took, std::chrono::seconds(5));
  ASSERT_EQ(lines.size(), 1u) << "one line for the file";
  EXPECT_NE(lines[0].find("huge.ExportJson"), std::string::npos) << lines[0];

  // Played once, the cut movement completes within the limit.
  MovementPlayback playback;
  std::vector<PlaybackEvent> events;
  playback.play(die);
  // One step longer than the whole movement. "die" does not ask to loop, so the last event has to
  // be its completion.
  playback.advance(float(ArmatureLimits::kDurationFrames) + 1, events);
  EXPECT_EQ(names(events).back(), "complete");
}

TEST(ArmatureData, MalformedFilesNeverCrashAndFallBack) {
  const char* broken[] = {
      "",
      "{",
      "[]",
      R"({"armatures": 5})",
      R"({"armatures": [{"name": 3, "bones": [{"name": "b", "x": "far", "parent": "nobody"}]}]})",
      R"({"armatures": [{"name": "A", "bones": []}], "animations": [{"armature": "A", "movements": [{"name": "m", "duration": -4, "bones": {"ghost": []}}]}]})",
      R"({"armatures": [{"name": "A", "bones": [{"name": "b"}]}], "animations": [{"armature": "A", "movements": [{"name": "m", "duration": 1e300, "bones": {"b": [{"frame": 1e300, "opacity": -7}]}}]}]})",
      R"({"animations": [{"armature": "missing", "movements": [{}]}]})",
  };
  for (const char* text : broken) {
    ArmatureFileData data;
    // The result is ignored on purpose: some of these texts are valid JSON with odd contents, and
    // the test only asks that whatever was parsed can be used.
    parseArmatureFile(text, "broken.ExportJson", data);
    for (auto& a : data.armatures) {
      std::vector<BonePose> pose;
      for (auto& m : a.movements) {
        // Covers the declared duration of -4 as well: a movement lasts at least one frame whatever
        // the file says.
        EXPECT_GE(m.duration, 1) << text;
        evaluatePose(a, &m, 3.5f, pose);
        MovementPlayback playback;
        std::vector<PlaybackEvent> events;
        playback.play(&m);
        playback.advance(1000, events);
      }
    }
  }
}

TEST(MovementPlayback, OnceSendsStartFrameEventsInOrderAndOneComplete) {
  auto data = load(kWalker);
  MovementPlayback playback;
  std::vector<PlaybackEvent> events;
  playback.play(data.armatures[0].movement("attack"));
  // Twice the 20 frames of "attack", so a second completion would show up in the list.
  for (int i = 0; i < 40; ++i) playback.advance(1, events);
  EXPECT_EQ(names(events), (std::vector<std::string>{"start", "wind@5", "shout@12", "hit@12", "complete"}));
  EXPECT_TRUE(playback.isComplete());
  EXPECT_FALSE(playback.isPlaying());
}

TEST(MovementPlayback, LargeStepsStillPassEveryEventAndLoopsWrap) {
  auto data = load(kWalker);
  MovementPlayback playback;
  std::vector<PlaybackEvent> events;
  playback.play(data.armatures[0].movement("attack"));
  playback.advance(13, events);  // skips over frames 5 and 12 in one step
  EXPECT_EQ(names(events), (std::vector<std::string>{"start", "wind@5", "shout@12", "hit@12"}));

  events.clear();
  playback.play(data.armatures[0].movement("walk"));
  // From frame 0, 25 frames wrap a 10-frame loop at 10 and at 20, giving two loop events and
  // leaving the position at 25 - 20 = 5.
  playback.advance(25, events);
  EXPECT_EQ(names(events), (std::vector<std::string>{"start", "loop", "loop"}));
  EXPECT_FLOAT_EQ(playback.currentFrame(), 5);

  events.clear();
  playback.play(data.armatures[0].movement("walk"), 0);  // forced once
  playback.advance(25, events);
  EXPECT_EQ(names(events), (std::vector<std::string>{"start", "complete"}));
}

TEST(MovementPlayback, CutShortOrStoppedSendsNothingMore) {
  auto data = load(kWalker);
  MovementPlayback playback;
  std::vector<PlaybackEvent> events;
  playback.play(data.armatures[0].movement("attack"));
  // Passes "wind" at frame 5 but stops short of frame 12, so "shout", "hit" and the completion are
  // still due when "walk" replaces the movement.
  playback.advance(6, events);
  playback.play(data.armatures[0].movement("walk"));
  events.clear();
  playback.advance(3, events);
  EXPECT_EQ(names(events), (std::vector<std::string>{"start"}));

  // Stopping is silent: no completion is sent for the movement that was playing.
  playback.stop();
  events.clear();
  playback.advance(100, events);
  EXPECT_TRUE(events.empty());
}
