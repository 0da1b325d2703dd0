#pragma once
// A small skeleton for armature tests and benchmarks: a body with an arm on
// it, drawn from a two-frame atlas, and three movements.
//
//   walk   (10 frames, loops): the body bobs; event "step" at frame 5
//   attack (6 frames, once):   the arm turns 90 degrees clockwise by frame 3,
//                              event "hit" there
//   hide   (4 frames, once):   the body shows no display

#include <string>

namespace armature_test {

constexpr const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>body.png</key><dict>
      <key>frame</key><string>{{0,0},{10,10}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{10,10}}</string>
      <key>sourceSize</key><string>{10,10}</string></dict>
    <key>arm.png</key><dict>
      <key>frame</key><string>{{10,0},{10,4}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{10,4}}</string>
      <key>sourceSize</key><string>{10,4}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>walker.png</string><key>size</key><string>{20,20}</string></dict>
</dict></plist>)";

constexpr const char* kExportJson = R"({
  "format": "gatedefence-armature", "version": 1, "frameRate": 60,
  "atlases": ["walker.plist"],
  "armatures": [{ "name": "Walker", "bones": [
    { "name": "body", "parent": "", "x": 0, "y": 10, "z": 1,
      "displays": [{ "frame": "body.png" }] },
    { "name": "arm", "parent": "body", "x": 5, "y": 0, "z": 0,
      "displays": [{ "frame": "arm.png", "anchorX": 0, "anchorY": 0.5 }] } ] }],
  "animations": [{ "armature": "Walker", "movements": [
    { "name": "walk", "duration": 10, "loop": true, "bones": {
      "body": [ { "frame": 0 }, { "frame": 5, "y": 2, "event": "step" }, { "frame": 10 } ] } },
    { "name": "attack", "duration": 6, "loop": false, "bones": {
      "arm": [ { "frame": 0 }, { "frame": 3, "rotation": 90, "event": "hit" }, { "frame": 6, "rotation": 90 } ] } },
    { "name": "hide", "duration": 4, "loop": false, "bones": {
      "body": [ { "frame": 0, "display": -1 } ] } } ] }]
})";

}  // namespace armature_test
