/*
 * Draws contact sheets of an armature's movements and a text summary to go with them.
 * writeMotionSheets builds the recipes that pass the filter, fixes one Framing per armature,
 * splits its rows into pages and writes a PNG per page. sheetOf lays out a page and hands its rows
 * to drawRow. sampleFrames decides the columns for all of them: frameArmature measures the poses
 * it lists, sheetOf sizes the canvas from it and drawRow fills the cells, so the three calls must
 * keep using the same count. summaryOf adds the event list, spin warnings and sink warnings.
 */
#include "review/motion_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "draw/pose_render.h"
#include "monsters/kinds.h"
#include "step.h"

namespace assetgen::review {

using draw::Armature;
using draw::ArmatureFile;
using draw::Canvas;
using draw::Color;
using draw::Movement;
using draw::PoseBounds;
using draw::Style;
using draw::TextStyle;

namespace {

constexpr double kHeaderW = 180, kCellW = 150, kPoseH = 170, kLabelH = 34, kTimelineH = 14;
// 170 + 34 + 14 + 6 = 224 pixels; the last 6 separate one row's timeline from the next row.
constexpr double kRowH = kPoseH + kLabelH + kTimelineH + 6;

const Color kBackground = Color::hex(0x6f7b8c), kCell = Color::hex(0x8995a6), kGround = Color::hex(0x3b3f48);
const Color kEvent = Color::hex(0xff3b3b), kInk = Color::hex(0xf4f4f4);

void grow(PoseBounds& into, const PoseBounds& b) {
  // A box without width and height marks nothing drawn; merging it would drag the union towards
  // its coordinates. A box flat in one direction still counts.
  if (b.maxX <= b.minX && b.maxY <= b.minY) return;
  into.minX = std::min(into.minX, b.minX);
  into.minY = std::min(into.minY, b.minY);
  into.maxX = std::max(into.maxX, b.maxX);
  into.maxY = std::max(into.maxY, b.maxY);
}

// One frame and scale for every cell of the armature, so moves across the
// ground and falls show as such. Huge swells (explosions, flashes) are
// clipped rather than shrinking everything else to nothing.
struct Framing {
  double scale, centreX, bottomY;
};

// Unites the rest pose with the sampled frames, then limits how far that union may exceed the rest
// pose. With a rest box of -50..50 by 0..120 the limits are -110..110 and -18..192, so the scale
// is min(142 / 220, 162 / 210), about 0.65.
Framing frameArmature(ArmatureFile& file, const Armature& a) {
  PoseBounds rest = draw::poseBounds(file, a);
  PoseBounds all = rest;
  for (const Movement& m : a.movements())
    for (int f : sampleFrames(m)) grow(all, draw::poseBounds(file, a, &m, f));
  // At least 1, so an armature with an empty rest pose still leaves some room in the limits below.
  double rw = std::max(1.0, rest.maxX - rest.minX), rh = std::max(1.0, rest.maxY - rest.minY);
  all.minX = std::max(all.minX, rest.minX - rw * 0.6);
  all.maxX = std::min(all.maxX, rest.maxX + rw * 0.6);
  all.minY = std::max(all.minY, std::min(0.0, rest.minY) - rh * 0.15);
  all.maxY = std::min(all.maxY, rest.maxY + rh * 0.6);
  all.minY = std::min(all.minY, 0.0);  // the ground line always shows
  double w = std::max(1.0, all.maxX - all.minX), h = std::max(1.0, all.maxY - all.minY);
  double s = std::min((kCellW - 8) / w, (kPoseH - 8) / h);
  return {s, (all.minX + all.maxX) / 2, all.minY};
}

// Joins the names of the events on exactly this frame with commas, listing a name once even if it
// fires twice there. An empty result tells drawRow to use the plain cell border.
std::string eventsAt(const Movement& m, int frame) {
  std::string out;
  std::set<std::string> seen;
  for (const auto& [f, name] : m.events())
    if (f == frame && seen.insert(name).second) out += (out.empty() ? "" : ",") + name;
  return out;
}

// A null `m` means the rest pose: a single cell for frame 0, without duration, events or timeline.
void drawRow(Canvas& sheet, ArmatureFile& file, const Armature& a, const Movement* m, const Framing& fr,
             double top) {
  TextStyle head{.size = 15, .fill = kInk, .outlineWidth = 2, .align = draw::Align::Left};
  sheet.label(m ? m->name() : "(rest pose)", 8, top + 24, kHeaderW - 14, head);
  if (m) {
    std::string info = std::to_string(m->duration()) + " frames, " + (m->loop() ? "loop" : "once");
    sheet.text(info, 8, top + 48,
               {.size = 12, .fill = kInk, .outlineWidth = 0, .bold = false, .align = draw::Align::Left});
    int events = int(m->events().size());
    if (events)
      sheet.text(std::to_string(events) + " event" + (events > 1 ? "s" : ""), 8, top + 68,
                 {.size = 12, .fill = kEvent, .outlineWidth = 0, .align = draw::Align::Left});
  }
  std::vector<int> frames = m ? sampleFrames(*m) : std::vector<int>{0};
  cairo_t* cr = sheet.context();
  for (size_t i = 0; i < frames.size(); ++i) {
    double x = kHeaderW + double(i) * kCellW;
    std::string ev = m ? eventsAt(*m, frames[i]) : "";
    sheet.rect(x + 2, top + 2, kCellW - 4, kPoseH + kLabelH - 4,
               {kCell, ev.empty() ? kGround : kEvent, ev.empty() ? 1.0 : 3.0, true});
    // Puts the middle of the framed width at the middle of the cell. bottomY is zero or negative,
    // so adding it lifts the ground line to make room for what hangs below: -18 at scale 0.65
    // raises it by about 12 pixels.
    double originX = x + kCellW / 2 - fr.scale * fr.centreX,
           originY = top + kPoseH - 4 + fr.scale * fr.bottomY;
    // The clip cuts oversized poses at the cell's edge. It has to be undone before the captions,
    // which lie below it, and before the next cell, because cairo intersects a new clip with the
    // current one.
    cairo_save(cr);
    cairo_rectangle(cr, x + 3, top + 3, kCellW - 6, kPoseH - 2);
    cairo_clip(cr);
    sheet.line(x + 3, originY, x + kCellW - 3, originY, 1.5, kGround);
    // A short upright mark at the armature's own x = 0, against which sideways travel can be read.
    sheet.line(x + kCellW / 2 - fr.scale * fr.centreX, originY - 6, x + kCellW / 2 - fr.scale * fr.centreX,
               originY + 6, 1.5, kGround);
    draw::drawPose(file, a, sheet, fr.scale, originX, originY, m, frames[i]);
    cairo_restore(cr);
    std::string number = "f";  // appended: GCC 12 misreads "f" + to_string as an overlapping copy
    number += std::to_string(frames[i]);
    sheet.text(number, x + kCellW / 2, top + kPoseH + 8, {.size = 12, .fill = kInk, .outlineWidth = 2});
    if (!ev.empty())
      sheet.label(ev, x + kCellW / 2, top + kPoseH + 22, kCellW - 8,
                  {.size = 12, .fill = kEvent, .outlineWidth = 2});
  }
  if (!m) return;
  // Timeline: grey ticks at the frames shown, red ones at every event.
  double y = top + kPoseH + kLabelH + 2, x0 = kHeaderW + 4,
         x1 = kHeaderW + double(frames.size()) * kCellW - 4;
  sheet.line(x0, y + kTimelineH / 2, x1, y + kTimelineH / 2, 2, kGround);
  // Maps a frame to its place along the strip, 0 at the left end and the duration at the right.
  // The max avoids dividing by zero for a movement of no length.
  auto at = [&](int f) { return x0 + (x1 - x0) * f / std::max(1, m->duration()); };
  for (int f : frames) sheet.line(at(f), y + 3, at(f), y + kTimelineH - 3, 2, kInk);
  for (const auto& [f, name] : m->events()) sheet.line(at(f), y, at(f), y + kTimelineH, 2.5, kEvent);
}

constexpr size_t kRowsPerPage = 12;  // keeps a page legible when viewed whole

// Page `page` of the armature's sheet: the rest pose, then its movements in order.
Canvas sheetOf(ArmatureFile& file, const Armature& a, const Framing& fr, size_t page, size_t pages) {
  const auto& moves = a.movements();
  // Row 0 is the rest pose and row n is moves[n - 1], hence the size + 1. `page` must be below
  // `pages`, or last - first would wrap around.
  size_t first = page * kRowsPerPage, last = std::min(moves.size() + 1, first + kRowsPerPage);
  size_t columns = 1;
  // Taken over all movements, not just this page's, so the pages of one armature share a width.
  for (const Movement& m : moves) columns = std::max(columns, sampleFrames(m).size());
  double width = kHeaderW + double(columns) * kCellW + 6, height = 40 + double(last - first) * kRowH;
  Canvas sheet{int(width), int(height)};
  sheet.clear(kBackground);
  std::string title = a.name();
  if (pages > 1) {
    title += "  (";
    title += std::to_string(page + 1);
    title += "/";
    title += std::to_string(pages);
    title += ")";
  }
  sheet.text(title, 8, 20, {.size = 20, .fill = kInk, .outlineWidth = 3, .align = draw::Align::Left});
  double top = 40;
  for (size_t row = first; row < last; ++row, top += kRowH)
    drawRow(sheet, file, a, row == 0 ? nullptr : &moves[row - 1], fr, top);
  return sheet;
}

// Frames whose pictures reach well below the ground line: limbs through the floor.
std::vector<std::string> sinkWarnings(ArmatureFile& file, const Armature& a) {
  std::vector<std::string> out;
  PoseBounds rest = draw::poseBounds(file, a);
  // Six percent of the rest height, but at least 6 units: a figure 200 tall may sink 12, one 80
  // tall may sink 6. The depth counts from the rest pose's own lowest point when that is already
  // below ground.
  double tolerance = std::max(6.0, (rest.maxY - rest.minY) * 0.06);
  for (const Movement& m : a.movements())
    for (int f = 0; f <= m.duration(); f += 2) {
      PoseBounds b = draw::poseBounds(file, a, &m, f);
      if (b.minY < std::min(0.0, rest.minY) - tolerance) {
        char line[256];
        std::snprintf(line, sizeof line, "sink %s/%s frame %d reaches %.0f below the ground\n",
                      a.name().c_str(), m.name().c_str(), f, -b.minY);
        out.push_back(line);
        // One line per movement is enough; it names the first offending frame among those tested,
        // not the deepest.
        break;
      }
    }
  return out;
}

std::string summaryOf(ArmatureFile& file, const Armature& a) {
  std::ostringstream out;
  for (const Movement& m : a.movements()) {
    out << a.name() << "/" << m.name() << " duration=" << m.duration() << " loop=" << (m.loop() ? 1 : 0)
        << " events=";
    bool first = true;
    for (const auto& [f, name] : m.events()) out << (first ? "" : ",") << name << "@" << f, first = false;
    out << "\n";
  }
  for (const SpinWarning& w : spinWarnings(a)) {
    char line[256];
    std::snprintf(line, sizeof line, "spin %s/%s bone %s frames %d-%d by %.0f degrees\n", a.name().c_str(),
                  w.movement.c_str(), w.bone.c_str(), w.fromFrame, w.toFrame, w.delta);
    out << line;
  }
  for (const std::string& line : sinkWarnings(file, a)) out << line;
  return out.str();
}

// Replaces separators as well as spaces, so an armature's name can't add a folder level to the
// output path.
std::string fileSafe(std::string s) {
  for (char& c : s)
    if (c == ' ' || c == '/' || c == '\\') c = '_';
  return s;
}

}  // namespace

std::vector<int> sampleFrames(const Movement& m, int count) {
  std::vector<int> frames;
  int d = m.duration();
  // For a duration of 30 and 8 samples this gives 0, 4, 9, 13, 17, 21, 26 and 30. A movement of 3
  // frames yields repeats, which the unique below reduces to 0, 1, 2, 3.
  for (int i = 0; i < count; ++i) frames.push_back(int(std::lround(double(d) * i / std::max(1, count - 1))));
  std::set<std::string> names;
  for (const auto& [f, name] : m.events())
    if (names.insert(name).second) frames.push_back(f);
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  return frames;
}

std::vector<SpinWarning> spinWarnings(const Armature& a) {
  std::vector<SpinWarning> out;
  for (const Movement& m : a.movements())
    for (const std::string& bone : m.bonesWithKeys()) {
      std::vector<draw::Key> keys = m.keysOf(bone);
      for (size_t i = 1; i < keys.size(); ++i) {
        // Uses the stored angles without wrapping: 170 to -170 is a change of -340 and is
        // reported, though the two poses lie 20 degrees apart. Exactly 180 passes.
        double delta = keys[i].rotation - keys[i - 1].rotation;
        if (std::abs(delta) > 180) out.push_back({m.name(), bone, keys[i - 1].frame, keys[i].frame, delta});
      }
    }
  return out;
}

int writeMotionSheets(const std::filesystem::path& outDir, const std::string& filter) {
  int sheets = 0;
  std::string summary;
  std::vector<monsters::Recipe> recipes;
  for (const MonsterKindInfo& info : kMonsterKinds) recipes.push_back(monsters::kindRecipe(info.kind));
  // begin and end come from separate calls, so effectRecipes must return a reference to one
  // lasting container, not a fresh copy.
  recipes.insert(recipes.end(), monsters::effectRecipes().begin(), monsters::effectRecipes().end());
  for (const monsters::Recipe& r : recipes) {
    if (!filter.empty() && r.armature.find(filter) == std::string::npos) continue;
    ArmatureFile file = monsters::buildRecipe(r);
    for (const Armature& a : file.armatures()) {
      Framing fr = frameArmature(file, a);
      // Rounds up with the rest pose counted as a row: 11 movements make 12 rows and one page, 12
      // movements need a second page.
      size_t pages = (a.movements().size() + kRowsPerPage) / kRowsPerPage;
      for (size_t page = 0; page < pages; ++page) {
        std::string name = "motion_" + fileSafe(a.name());
        if (pages > 1) {
          name += "_";
          name += std::to_string(page + 1);
        }
        writeFileIfChanged(outDir / (name + ".png"), sheetOf(file, a, fr, page, pages).png());
      }
      summary += summaryOf(file, a);
      // Counts armatures, so one spread over several pages adds 1 to the result.
      ++sheets;
    }
  }
  writeFileIfChanged(outDir / "movements.txt", summary);
  return sheets;
}

}  // namespace assetgen::review
