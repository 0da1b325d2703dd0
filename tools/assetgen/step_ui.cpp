// Screens and the battle's display: boards, buttons with readable labels,
// bars, icons, banners, the monster cards, and the screen sheets each screen
// loads (ui_actionphase, collectionBatchNode_1..4, upgradeBatchNode, ...).
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/Catalogue.h"
#include "data/MonsterKinds.h"
#include "step.h"
#include "ui/house_art.h"
#include "ui/kit.h"
#include "ui/main_menu_art.h"
#include "ui/portraits.h"
#include "weapons/art.h"
#include "worlds/scenery.h"

namespace assetgen {
namespace {

using draw::Canvas;
using draw::Color;
using draw::Paint;
using draw::Style;
using Sheets = std::vector<std::string>;
namespace palette = draw::palette;
namespace col = ui::colors;

using Recipe = std::function<void(Canvas&)>;

// Fills the trough in barFrame and in the saw timer's border, so a drained bar shows the same dark
// tone in both.
Color colors_dark() { return Color::hex(0x1a1420); }

// The upgrade screen's tiles: its rows stand 0.18 of the window's height
// apart, and the gate board sits between the lower row and the panel.
constexpr int kTileWidth = 150, kTileHeight = 130;
// The upgrade screen's action buttons leave room on their left for the
// price and the gain, clear of the panel.
constexpr int kActionWidth = 210;

// Turns one call into one finished picture. It keeps only a reference, so the PictureSet must
// outlive the Builder; run declares the set first for that reason.
struct Builder {
  ui::PictureSet& set;
  // The folder and the sheets are separate choices: a picture can sit in one folder and be carried
  // by sheets that belong to another, by several sheets, or by none when the list is empty.
  void operator()(const std::string& name, int w, int h, const std::string& folder, const Sheets& sheets,
                  const Recipe& r) {
    // The recipe runs at once on the canvas that add returns, before the next picture is
    // requested. A recipe may therefore use locals of the calling function, and nothing here
    // relies on the canvas reference after a later add.
    r(set.add(name, w, h, folder, sheets));
  }
};

Recipe btn(const std::string& label, const Color& c, bool pressed = false) {
  return [=](Canvas& k) { ui::button(k, label, c, pressed); };
}
Recipe roundGlyph(const std::string& glyph, const Color& c, bool pressed = false) {
  return [=](Canvas& k) {
    ui::roundButton(k, c, pressed);
    k.label(glyph, k.width() / 2.0, k.height() / 2.0, k.width() * 0.7,
            {.size = k.height() * 0.42, .outlineWidth = 4});
  };
}
// A tall, narrow tab: the library sets its half-size arrows in from the window's edges
// by about their own width, so only a narrow picture clears the strip's first and last
// cards there, and the height keeps it easy to hit on the level map.
Recipe arrowButton(bool left, bool pressed) {
  return [=](Canvas& k) {
    const double w = k.width(), h = k.height(), d = left ? -1 : 1;
    const Color face = pressed ? col::orange.darker(0.25) : col::orange;
    k.roundRect(2, 5, w - 4, h - 7, 10, {face.darker(0.45), palette::outline, 3});
    k.roundRect(2, 2, w - 4, h - 7, 10, {Paint::vertical(0, h, face, 0.3), palette::outline, 3});
    const double cx = w / 2.0, cy = h / 2.0 - 1, s = (w - 10) / 2.0;
    k.polygon({{cx + d * s, cy}, {cx - d * s, cy - 1.9 * s}, {cx - d * s, cy + 1.9 * s}},
              {palette::white, palette::outline, 3});
  };
}
Recipe plainBoard(const Color& c) {
  return [=](Canvas& k) { ui::board(k, 4, 4, k.width() - 8, k.height() - 8, c); };
}
Recipe titled(const std::string& title, const Color& c, const Color& strip) {
  return [=](Canvas& k) { ui::titledBoard(k, k.width(), k.height(), c, title, strip); };
}
Recipe word(const std::string& text, const Color& c) {
  return [=](Canvas& k) { ui::caption(k, text, c, k.height() * 0.62); };
}
Recipe starPic(const Color& c) {
  return [=](Canvas& k) { ui::star(k, k.width() / 2.0, k.height() / 2.0 + 1, k.width() / 2.0 - 3, c); };
}
Recipe ring(const Color& c, double width) {
  return [=](Canvas& k) {
    double r = k.width() / 2.0 - width / 2 - 2;
    k.circle(k.width() / 2.0, k.height() / 2.0, r, Style::strokeOnly(palette::outline, width + 4));
    k.circle(k.width() / 2.0, k.height() / 2.0, r, Style::strokeOnly(c, width));
  };
}
Recipe disc(const Color& c) {
  return [=](Canvas& k) {
    double r = k.width() / 2.0 - 3;
    k.circle(k.width() / 2.0, k.height() / 2.0, r,
             {Paint::ball({k.width() / 2.0, k.height() / 2.0}, r, c), palette::outline, 3});
  };
}
Recipe barFrame(const Color& c) {
  return [=](Canvas& k) {
    k.roundRect(2, 2, k.width() - 4, k.height() - 4, k.height() / 2.0 - 2,
                {Paint::vertical(0, k.height(), c, 0.3), palette::outline, 3});
    k.roundRect(8, 7, k.width() - 16, k.height() - 14, k.height() / 2.0 - 7, Style::fillOnly(colors_dark()));
  };
}
Recipe barFill(const Color& c) {
  return [=](Canvas& k) {
    k.roundRect(0, 0, k.width(), k.height(), k.height() / 2.0,
                Style::fillOnly(Paint::vertical(0, k.height(), c, 0.35)));
    k.rect(4, 2, k.width() - 8, k.height() * 0.25, Style::fillOnly(palette::white.withAlpha(0.35)));
  };
}
void fist(Canvas& k, double cx, double cy, double r) {
  k.roundRect(cx - r * 0.5, cy - r * 0.45, r, r * 0.9, r * 0.25, {Color::hex(0xf0c090), palette::outline, 2});
  for (int i = 0; i < 3; ++i)
    k.line(cx - r * 0.25 + i * r * 0.25, cy - r * 0.4, cx - r * 0.25 + i * r * 0.25, cy, 1.5,
           palette::outline);
}
void bolt(Canvas& k, double cx, double cy, double r) {
  k.polygon({{cx + r * 0.15, cy - r * 0.7},
             {cx - r * 0.45, cy + r * 0.1},
             {cx - r * 0.02, cy + r * 0.1},
             {cx - r * 0.15, cy + r * 0.7},
             {cx + r * 0.45, cy - r * 0.1},
             {cx + r * 0.02, cy - r * 0.1}},
            {col::yellow, palette::outline, 2});
}
void muscle(Canvas& k, double cx, double cy, double r) {
  k.ellipse(cx, cy, r * 0.6, r * 0.42, {Color::hex(0xf0a070), palette::outline, 2});
  k.circle(cx + r * 0.25, cy - r * 0.25, r * 0.28, {Color::hex(0xf0a070), palette::outline, 2});
}

// A filled row pip: a rounded square with the rating's glyph.
Recipe pip(const Color& backing, void (*glyph)(Canvas&, double, double, double), bool empty) {
  // An empty pip ignores both the backing colour and the glyph, so the empty pictures for power,
  // speed and strength, boss versions included, all come out as the same grey square. They still
  // need separate files because each rating has its own names.
  return [=](Canvas& k) {
    double s = k.width();
    Color b = empty ? Color::hex(0x4a4450) : backing;
    k.roundRect(2, 2, s - 4, s - 4, s * 0.22, {Paint::vertical(0, s, b, 0.3), palette::outline, 2.5});
    // On a 36 pixel pip the glyph radius is 15.12, which stays inside the 32 pixel square behind
    // it.
    if (!empty) glyph(k, s / 2, s / 2, s * 0.42);
  };
}

void battle(Builder& add) {
  const std::string F = "UI/UI_ActionPhase";
  const Sheets S = {"ui_actionphase"};
  add.set.sheetFolder("ui_actionphase", F);
  // The plate is centred in the frame: the badge keeps to the margin it leaves.
  add("blood_bar_01.png", 330, 56, F, S, [](Canvas& k) {
    k.roundRect(2, 2, 326, 52, 24, {Paint::vertical(0, 56, col::steel, 0.3), palette::outline, 4});
    k.circle(27, 28, 22, {Paint::ball({27, 28}, 22, col::red), palette::outline, 3});
    k.label("HP", 27, 28, 32, {.size = 20, .outlineWidth = 3});
  });
  add("blood_bar_02.png", 220, 30, F, S, barFrame(col::dark));
  add("blood_bar_03.png", 210, 22, F, S, barFill(col::green));
  add("blood_bar_03_red.png", 210, 22, F, S, barFill(col::red));
  add("experience bar 04.png", 240, 34, F, S, barFrame(col::steel));
  add("experience bar 05.png", 226, 20, F, S, barFill(col::blue));
  add("wave.png", 90, 40, F, S, word("WAVE", col::yellow));
  add("stage board.png", 180, 70, F, S, [](Canvas& k) {
    k.roundRect(4, 4, 172, 62, 26, {Paint::vertical(0, 70, col::wood, 0.3), palette::outline, 4});
  });
  add("cash board.png", 200, 60, F, S, [](Canvas& k) {
    k.roundRect(4, 6, 192, 48, 22,
                {Paint::vertical(0, 60, col::dark.lighter(0.2), 0.3), palette::outline, 4});
    ui::coin(k, 30, 30, 20);
  });
  add("pause_00.png", 70, 70, F, S, roundGlyph("II", col::orange));
  add("pause_01.png", 70, 70, F, S, roundGlyph("II", col::orange, true));
  add("weapon_tray.png", 1024, 112, F, S, [](Canvas& k) {
    k.roundRect(-20, 8, 1064, 120, 30,
                {Paint::vertical(8, 112, Color::hex(0x3a3440), 0.35), palette::outline, 5});
    k.rect(0, 20, 1024, 6, Style::fillOnly(palette::white.withAlpha(0.15)));
    k.roundRect(700, 14, 300, 90, 22, Style::strokeOnly(col::orange.withAlpha(0.7), 4));
  });
  add("weapon_using_circle.png", 96, 96, F, S, disc(Color::hex(0x5a5060)));
  add("weapon_circle.png", 72, 72, F, S, [](Canvas& k) {
    k.circle(36, 36, 32,
             {Paint::radial({36, 36}, 8, 34, {{0, Color::hex(0x6a6270)}, {1, Color::hex(0x2e2834)}}),
              palette::outline, 3});
  });
  add("weapon_circle_selected.png", 80, 80, F, S, ring(col::yellow, 6));
  add("weapon_circle_lock.png", 72, 72, F, S, [](Canvas& k) {
    k.circle(36, 36, 32, {Color::hex(0x101014).withAlpha(0.7), palette::outline, 3});
  });
  add("glow_line11.png", 100, 14, F, S, [](Canvas& k) {
    k.rect(0, 0, 100, 14,
           Style::fillOnly(Paint::linear(
               {0, 0}, {0, 14},
               {{0, col::yellow.withAlpha(0)}, {0.5, col::yellow}, {1, col::yellow.withAlpha(0)}})));
  });
  add("countdown_circle.png", 72, 72, F, S,
      [](Canvas& k) { k.circle(36, 36, 34, Style::fillOnly(Color::hex(0x000000, 0.6))); });
  add("lock_weapon.png", 36, 36, F, S, [](Canvas& k) { ui::lockGlyph(k, 18, 16, 30); });
  add("target.png", 120, 80, F, S, [](Canvas& k) {
    k.ellipse(60, 40, 56, 34, Style::strokeOnly(palette::outline, 8));
    k.ellipse(60, 40, 56, 34, Style::strokeOnly(col::red, 4));
    k.ellipse(60, 40, 22, 13, Style::strokeOnly(col::red, 4));
    k.line(60, 4, 60, 76, 3, col::red);
    k.line(4, 40, 116, 40, 3, col::red);
  });
  add("critical.png", 200, 70, F, S, word("CRITICAL!", col::orange));
  add("resist.png", 170, 60, F, S, word("RESIST", Color::hex(0xb0b8c8)));
  add("shoot_effect.png", 60, 60, F, S, [](Canvas& k) {
    ui::rays(k, 30, 30, 30, 8, col::yellow);
    k.circle(30, 30, 12,
             Style::fillOnly(
                 Paint::radial({30, 30}, 0, 12, {{0, palette::white}, {1, col::yellow.withAlpha(0.3)}})));
  });
  add("shadow_grenade.png", 50, 20, F, S,
      [](Canvas& k) { k.ellipse(25, 10, 23, 8, Style::fillOnly(Color::hex(0x000000, 0.4))); });
  // Over the battle: result boards, pause board, new weapon board, lessons.
  add("unlock weapon board.png", 420, 380, F, S, titled("NEW WEAPON!", col::purple, col::orange));
  add("flare unlock weapon.png", 300, 300, F, S,
      [](Canvas& k) { ui::rays(k, 150, 150, 150, 16, col::yellow); });
  add("ok button 01.png", 160, 70, F, S, btn("OK", col::green));
  add("ok button 02.png", 160, 70, F, S, btn("OK", col::green, true));
  add("level_completed_board.png", 560, 500, F, S,
      titled("LEVEL COMPLETE", Color::hex(0x6a4a9a), col::green));
  add("level failed board.png", 560, 500, F, S, titled("LEVEL FAILED", Color::hex(0x5a4050), col::red));
  add("icon fence common.png", 60, 50, F, S, [](Canvas& k) {
    for (int i = 0; i < 4; ++i)
      k.polygon({{6.0 + i * 13, 48},
                 {6.0 + i * 13, 14},
                 {12.0 + i * 13, 4},
                 {18.0 + i * 13, 14},
                 {18.0 + i * 13, 48}},
                {col::wood, palette::outline, 2});
    k.line(2, 24, 58, 24, 5, col::wood.darker(0.3));
  });
  add("money icon big.png", 50, 50, F, S, [](Canvas& k) { ui::coin(k, 25, 25, 22); });
  for (auto [name, label, c] : {std::tuple{"home", "HOME", col::blue},
                                {"retry", "RETRY", col::orange},
                                {"next", "NEXT", col::green},
                                {"resume", "RESUME", col::green},
                                {"collections", "MONSTERS", col::purple}}) {
    // The result board sets its three buttons 0.29 of its width apart.
    add(std::string(name) + "_00.png", 150, 64, F, S, btn(label, c));
    add(std::string(name) + "_01.png", 150, 64, F, S, btn(label, c, true));
  }
  const int starSizes[3] = {80, 100, 80};
  for (int i = 0; i < 3; ++i) {
    add("gray_star_0" + std::to_string(i) + ".png", starSizes[i], starSizes[i], F, S,
        starPic(Color::hex(0x6a6670)));
    add("star_0" + std::to_string(i) + ".png", starSizes[i], starSizes[i], F, S, starPic(col::yellow));
  }
  add("pause_board.png", 380, 460, "UI/UI_PauseScreen", S, titled("PAUSED", col::steel, col::orange));
  add("arrow.png", 70, 90, "UI/UI_Tutorial", S, [](Canvas& k) {
    k.polygon({{35, 88}, {4, 50}, {22, 50}, {22, 4}, {48, 4}, {48, 50}, {66, 50}},
              {Paint::vertical(0, 90, col::yellow, 0.3), palette::outline, 4});
  });
  add("hand.png", 80, 100, "UI/UI_Tutorial", S, [](Canvas& k) {
    k.roundRect(30, 4, 18, 50, 9, {Color::hex(0xf4d0a8), palette::outline, 3});
    k.roundRect(14, 40, 56, 56, 18, {Color::hex(0xf4d0a8), palette::outline, 3});
    k.line(48, 48, 48, 66, 2, palette::outline);
    k.line(60, 52, 60, 68, 2, palette::outline);
  });
  add("circle.png", 120, 120, "UI/UI_Common", S, ring(col::yellow, 8));

  add.set.sheetFolder("timerSaw", "Effect_Weapon");
  add("timer_boder.png", 40, 180, "Effect_Weapon", {"timerSaw"}, [](Canvas& k) {
    k.roundRect(2, 2, 36, 176, 16, {Paint::vertical(0, 180, col::steel, 0.3), palette::outline, 3});
    k.roundRect(9, 9, 22, 162, 10, Style::fillOnly(colors_dark()));
  });
  add("timer.png", 20, 160, "Effect_Weapon", {"timerSaw"}, [](Canvas& k) {
    k.roundRect(0, 0, 20, 160, 9,
                Style::fillOnly(Paint::linear({0, 0}, {0, 160}, {{0, col::yellow}, {1, col::orange}})));
  });
  add.set.sheetFolder("hydro_boom", "Effect_Weapon");
  const Sheets H = {"hydro_boom"};
  add("nuclear_bomb.png", 90, 90, "Effect_Weapon", H, [](Canvas& k) {
    k.circle(45, 45, 40, Style::strokeOnly(palette::outline, 10));
    k.circle(45, 45, 40, Style::strokeOnly(col::yellow, 6));
    ui::skull(k, 45, 42, 22, col::yellow);
  });
  add("bomb_skull.png", 80, 90, "Effect_Weapon", H,
      [](Canvas& k) { ui::skull(k, 40, 40, 34, Color::hex(0xf0ece0)); });
  add("airplane.png", 260, 110, "Effect_Weapon", H, [](Canvas& k) {
    k.draw(draw::Path()
               .moveTo(10, 55)
               .quadTo(20, 38, 70, 38)
               .lineTo(230, 44)
               .quadTo(256, 55, 230, 66)
               .lineTo(70, 72)
               .quadTo(20, 72, 10, 55)
               .close(),
           {Paint::vertical(38, 72, col::steel, 0.3), palette::outline, 4});
    k.polygon({{110, 44}, {170, 4}, {190, 4}, {160, 44}}, {col::steel.darker(0.2), palette::outline, 3});
    k.polygon({{110, 66}, {170, 106}, {190, 106}, {160, 66}}, {col::steel.darker(0.2), palette::outline, 3});
    k.polygon({{210, 46}, {250, 16}, {256, 16}, {240, 50}}, {col::red, palette::outline, 3});
    k.circle(40, 52, 8, {Color::hex(0x9ad8ff), palette::outline, 2});
  });
  add("atom_bomb.png", 70, 110, "Effect_Weapon", H, [](Canvas& k) {
    k.save();
    k.translate(35, 55);
    k.rotate(90);
    weapons::weapon(k, HYDROBOMB, 0, 0, 0, 100);
    k.restore();
  });
  add.set.sheetFolder("drone_line", "Effect_Weapon");
  const double laneHeights[4] = {100, 92, 84, 76};
  for (int lane = 0; lane < 4; ++lane)
    add("drone_lane_0" + std::to_string(lane) + ".png", 1024, int(laneHeights[lane]), "Effect_Weapon",
        {"drone_line"}, [](Canvas& k) {
          double h = k.height();
          k.roundRect(4, 4, k.width() - 8, h - 8, h / 2.5,
                      {Color::hex(0xff3030, 0.22), Color::hex(0xff5050, 0.8), 4});
        });
  add.set.sheetFolder("wave_text", F);
  auto banner = [](const std::string& text, const Color& c) {
    return [=](Canvas& k) { ui::caption(k, text, c, 74); };
  };
  for (int i = 1; i <= 9; ++i)
    add("wave 0" + std::to_string(i) + ".png", 420, 100, F, {"wave_text"},
        banner("WAVE " + std::to_string(i), col::yellow));
  add("wave boss.png", 460, 100, F, {"wave_text"}, banner("BOSS!", col::red));
  add("huge wave.png", 520, 100, F, {"wave_text"}, banner("HUGE WAVE!", col::orange));
}

// The name a card prints: the monster table's, the one every board shows.
std::string upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// The names column of MonsterData.csv, by kind (its first two lines are a
// note and the header).
std::vector<std::string> monsterNames(const Context& ctx) {
  std::vector<std::string> names(kMonsterCount);
  std::ifstream in(ctx.source / "data" / "MonsterData.csv");
  std::string line;
  for (int skip = 0; skip < 2 && std::getline(in, line); ++skip) {
  }
  while (std::getline(in, line)) {
    const std::size_t first = line.find(','), second = line.find(',', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const int kind = std::atoi(line.c_str());
    if (kind >= 0 && kind < kMonsterCount) names[size_t(kind)] = line.substr(first + 1, second - first - 1);
  }
  return names;
}

void monsterBoards(Builder& add, const std::vector<std::string>& names) {
  const std::string C = "UI/UI_Collection", N = "UI/UI_NewZombie";
  for (int i = 1; i <= 4; ++i) add.set.sheetFolder("collectionBatchNode_" + std::to_string(i), C);
  add.set.sheetFolder("newZoombieBatchnode", N);
  const Sheets c1 = {"collectionBatchNode_1"}, c2 = {"collectionBatchNode_2"}, c3 = {"collectionBatchNode_3"},
               c4 = {"collectionBatchNode_4"};
  add("collections text.png", 420, 80, C, c1, word("MONSTERS", col::yellow));
  add("enemy board.png", 380, 440, C, c1, plainBoard(col::wood));
  add("info board.png", 520, 440, C, c1, plainBoard(Color::hex(0x5a4a7a)));
  add("question mark.png", 200, 240, C, c1, [](Canvas& k) {
    k.label("?", 100, 120, 180, {.size = 200, .fill = Color::hex(0xb0a8c0), .outlineWidth = 8});
  });
  add("board weapon_highlight.png", kTileWidth, kTileHeight, "UI/UI_Common",
      {"collectionBatchNode_1", "upgradeBatchNode"}, [](Canvas& k) {
        k.roundRect(4, 4, k.width() - 8, k.height() - 8, 16, Style::strokeOnly(palette::outline, 10));
        k.roundRect(4, 4, k.width() - 8, k.height() - 8, 16, Style::strokeOnly(col::yellow, 6));
      });
  add("lock zombie 02.png", 110, 130, C, c3, [](Canvas& k) {
    k.roundRect(3, 3, 104, 124, 14,
                {Paint::vertical(0, 130, Color::hex(0x4a4450), 0.3), palette::outline, 4});
    ui::lockGlyph(k, 55, 62, 50);
  });
  for (auto [name, text] : {std::pair{"power text.png", "POWER"},
                            {"speed text.png", "SPEED"},
                            {"strength text.png", "STRENGTH"},
                            {"vulnerable text.png", "HURT BY"}})
    add(name, 104, 36, C, c2, word(text, col::cream));
  add("icon power 01.png", 36, 36, C, c2, pip(col::red, fist, false));
  add("icon power 02.png", 36, 36, C, c2, pip(col::red, fist, true));
  add("icon power boss 03.png", 36, 36, C, c2, pip(col::purple, fist, false));
  add("icon power boss 04.png", 36, 36, C, c2, pip(col::purple, fist, true));
  add("icon speed 01.png", 36, 36, C, c2, pip(col::blue, bolt, false));
  add("icon speed 02.png", 36, 36, C, c2, pip(col::blue, bolt, true));
  add("icon strength 01.png", 36, 36, C, c2, pip(col::orange, muscle, false));
  add("icon strength 02.png", 36, 36, C, c2, pip(col::orange, muscle, true));
  add("icon strength boss 03.png", 36, 36, C, c2, pip(col::purple, muscle, false));
  add("icon strength boss 04.png", 36, 36, C, c2, pip(col::purple, muscle, true));
  add("vulnerable icon.png", 40, 40, C, c2, [](Canvas& k) {
    k.roundRect(2, 2, 36, 36, 8, {Paint::vertical(0, 40, col::yellow, 0.3), palette::outline, 3});
  });
  add("vulnerable icon 02.png", 40, 40, C, c2, [](Canvas& k) {
    k.roundRect(2, 2, 36, 36, 8, {Paint::vertical(0, 40, Color::hex(0x4a4450), 0.3), palette::outline, 3});
  });
  for (int w = 0; w < kWeaponCount; ++w)
    add("Vulnerable" + arrGuns[w] + ".png", 34, 34, C, c2,
        [w](Canvas& k) { weapons::weapon(k, w, 0, 17, 17, 32); });
  for (const MonsterKindInfo& info : kMonsterKinds) {
    const TypeOfMonster m = info.kind;
    const std::string stem = info.collectionName;
    add(stem + ".png", 110, 130, C, c3,
        [m, name = upper(names[m])](Canvas& k) { ui::monsterPortrait(k, m, name); });
    add("BoardLeft_" + stem + ".png", 300, 340, C, c4, [m](Canvas& k) { ui::monsterPortrait(k, m); });
    add("NewZB_" + stem + ".png", 180, 200, N, {"newZoombieBatchnode"},
        [m](Canvas& k) { ui::monsterPortrait(k, m); });
  }
  add("board_new zombie.png", 640, 520, N, {"newZoombieBatchnode"}, plainBoard(Color::hex(0x5a4a7a)));
  add("title_new_zoombie.png", 420, 80, N, {"newZoombieBatchnode"}, word("NEW MONSTER!", col::orange));
  add("newZB_Label.png", 200, 40, N, {"newZoombieBatchnode"}, word("BEWARE!", col::red));
}

void menus(Builder& add) {
  const std::string M = "UI/UI_MainMenu", CM = "UI/UI_Common", SL = "UI/UI_SelectLevel", U = "UI/UI_Upgrade";
  for (auto [s, f] : {std::pair{"selectLevelBatchNode_1", SL},
                      {"selectLevelBatchNode_2", SL},
                      {"upgradeBatchNode", U},
                      {"comonShopAndUpgradeBatchNode", U},
                      {"soundBatchNode", M},
                      {"processingBatchNode", M},
                      {"soundBatchNodePS", std::string("UI/UI_PauseScreen")}})
    add.set.sheetFolder(s, f);
  // Arrows and the back button appear on several screens, so several sheets carry them.
  const Sheets nav = {"selectLevelBatchNode_1", "collectionBatchNode_1", "comonShopAndUpgradeBatchNode"};
  add("arrow 01.png", 30, 120, CM, nav, arrowButton(true, false));
  add("arrow 01_02.png", 30, 120, CM, nav, arrowButton(true, true));
  add("arrow 02.png", 30, 120, CM, nav, arrowButton(false, false));
  add("arrow 02_02.png", 30, 120, CM, nav, arrowButton(false, true));
  add("back button.png", 150, 64, CM, nav, btn("BACK", col::red));
  add("back button press.png", 150, 64, CM, nav, btn("BACK", col::red, true));
  add("lock level icon.png", 80, 80, SL, {"selectLevelBatchNode_2"},
      [](Canvas& k) { ui::lockGlyph(k, 40, 38, 64); });
  for (int i = 1; i <= 3; ++i)
    add("star level 0" + std::to_string(i) + ".png", 32, 32, SL, {"selectLevelBatchNode_2"},
        starPic(col::yellow));

  // Upgrade screen.
  const Sheets up = {"upgradeBatchNode"}, common = {"comonShopAndUpgradeBatchNode"};
  add("board weapon.png", 440, 300, U, up, plainBoard(Color::hex(0x4a5a7a)));
  // A tile's inner rectangle.
  auto tile = [](Canvas& k, const Style& style) {
    k.roundRect(4, 4, k.width() - 8, k.height() - 8, 16, style);
  };
  add("board weapon_black.png", kTileWidth, kTileHeight, U, up,
      [tile](Canvas& k) { tile(k, Style::fillOnly(Color::hex(0x000000, 0.6))); });
  add("board weapon_highlight 02.png", kTileWidth, kTileHeight, U, up, [tile](Canvas& k) {
    tile(k, {Paint::vertical(0, k.height(), Color::hex(0x3a6a9a), 0.3), palette::outline, 4});
  });
  for (const char* name : {"small board weapon mask 2.png", "small board weapon mask.png"})
    add(name, kTileWidth, kTileHeight, U, up,
        [tile](Canvas& k) { tile(k, Style::fillOnly(palette::white)); });
  for (auto [name, c] : {std::pair{"small board weapon khung 2.png", Color::hex(0x8ab0d8)},
                         {"small board weapon khung.png", col::wood}})
    add(name, kTileWidth, kTileHeight, U, up, [tile, colour = c](Canvas& k) {
      tile(k, Style::strokeOnly(palette::outline, 11));
      tile(k, Style::strokeOnly(colour, 7));
    });
  add("small star.png", 24, 24, U, up, starPic(col::yellow));
  add("bullet_show off 02.png", 12, 22, U, up, [](Canvas& k) {
    k.roundRect(2, 2, 8, 18, 4, {Color::hex(0xe0b040), palette::outline, 2});
  });
  add("thanh do level.png", 140, 36, U, up, [](Canvas& k) {
    k.roundRect(2, 2, 136, 32, 14, {Paint::vertical(0, 36, col::red, 0.3), palette::outline, 3});
  });
  add("yellow star upgrade.png", 40, 40, U, up, starPic(col::yellow));
  add("gray star upgrade.png", 40, 40, U, up, starPic(Color::hex(0x6a6670)));
  // Starts at 0.72 of the panel's width less 12 points and ends inside it.
  add("barUpgrade.png", 104, 24, U, up, barFill(col::orange));
  for (int g = 1; g <= 4; ++g)
    add("icon fence 0" + std::to_string(g) + ".png", 100, 100, U, up, [g](Canvas& k) {
      Canvas fence(200, 600);
      worlds::fence(fence, 0, g - 1);
      k.save();
      k.translate(10, -20);
      k.scale(0.45, 0.2);
      k.paste(fence, 0, 0);
      k.restore();
      for (int s = 0; s < g; ++s) ui::star(k, 20 + s * 20, 88, 9, col::yellow, 2);
    });
  add("small circle.png", 90, 90, U, up, disc(Color::hex(0x3a4a6a)));
  add("effect light weapon.png", 60, 150, U, up, [](Canvas& k) {
    k.rect(0, 0, 60, 150,
           Style::fillOnly(Paint::linear({0, 0}, {60, 0},
                                         {{0, palette::white.withAlpha(0)},
                                          {0.5, palette::white.withAlpha(0.9)},
                                          {1, palette::white.withAlpha(0)}})));
  });
  // The top bar's plate places the level, the cash and the experience board
  // by fractions of its size; at these sizes the board ends left of the
  // centred title and the plate stays inside the window's top edge.
  add("experience bar.png", 128, 18, U, common, barFill(col::blue));
  add("experience bar board.png", 140, 30, U, common, barFrame(col::steel));
  add("level bar.png", 440, 90, U, common, [](Canvas& k) {
    k.roundRect(4, 4, k.width() - 8, k.height() - 8, 30,
                {Paint::vertical(0, k.height(), Color::hex(0x3a3440), 0.3), palette::outline, 4});
  });
  add("shop text.png", 230, 70, U, common, word("UPGRADE", col::yellow));
  // Below the lower row of tiles, which starts at a tenth of the height.
  add("play bullet normal.png", 170, 70, U, common, btn("GO!", col::green));
  add("upgrade button.png", kActionWidth, 80, U, common, btn("UPGRADE", col::orange));
  add("upgrade button press.png", kActionWidth, 80, U, common, btn("UPGRADE", col::orange, true));
  add("upgrade button disable.png", kActionWidth, 80, U, common, btn("", col::grey));
  add("ammo button.png", kActionWidth, 80, U, common, btn("AMMO", col::blue));
  add("ammo button press.png", kActionWidth, 80, U, common, btn("AMMO", col::blue, true));
  add("hp button.png", kActionWidth, 80, U, common, btn("+500 HP", col::green));
  add("hp button press.png", kActionWidth, 80, U, common, btn("+500 HP", col::green, true));
  add("board fence.png", kTileWidth, kTileHeight, U, common, [](Canvas& k) {
    k.roundRect(4, 4, k.width() - 8, k.height() - 8, 16,
                {Paint::vertical(0, k.height(), col::wood, 0.3), palette::outline, 4});
  });

  // Main menu. The menu places its pictures by fractions of the window and of
  // each other's sizes, so these sizes are what keeps the layout clear.
  const Sheets snd = {"soundBatchNode"}, ps = {"soundBatchNodePS"};
  // The switch cords are tied 0.406 of the setting button's width apart.
  constexpr int kSettingSize = 96, kSwitchWidth = 33;
  auto toggle = [](const std::string& glyph, const Color& c, bool off) {
    return [=](Canvas& k) {
      ui::roundButton(k, off ? col::grey : c, false);
      k.label(glyph, k.width() / 2.0, k.height() / 2.0, k.width() * 0.6,
              {.size = k.height() * 0.36, .outlineWidth = 3});
      if (off) k.line(k.width() * 0.25, k.height() * 0.75, k.width() * 0.75, k.height() * 0.25, 6, col::red);
    };
  };
  // The switches hang side by side under the setting button, from cords tied
  // where the menu pins them; their width keeps them apart and their lengths
  // (with the sound cord tied lower on its tag) line up their lower ends.
  for (auto [name, icon, off] : {std::tuple{"sound button 01.png", ui::SwitchIcon::Sound, false},
                                 {"sound button 02.png", ui::SwitchIcon::Sound, true}})
    add(name, kSwitchWidth, 110, M, snd, [icon = icon, off = off](Canvas& k) {
      ui::switchTag(k, icon, off, 0.45 * k.width(), 0.11 * k.height(), 30);
    });
  for (auto [name, icon, off] : {std::tuple{"music button 01.png", ui::SwitchIcon::Music, false},
                                 {"music button 02.png", ui::SwitchIcon::Music, true}})
    add(name, kSwitchWidth, 102, M, snd,
        [icon = icon, off = off](Canvas& k) { ui::switchTag(k, icon, off, 0.55 * k.width(), 0, 22); });
  add("music button ps 01.png", 90, 90, "UI/UI_PauseScreen", ps, toggle("MUSIC", col::purple, false));
  add("music button ps_off.png", 90, 90, "UI/UI_PauseScreen", ps, toggle("MUSIC", col::purple, true));
  add("sound button ps 01.png", 90, 90, "UI/UI_PauseScreen", ps, toggle("SFX", col::blue, false));
  add("sound button ps_off.png", 90, 90, "UI/UI_PauseScreen", ps, toggle("SFX", col::blue, true));
  for (int i = 1; i <= 13; ++i)
    add("processLoading" + std::to_string(i) + ".png", 90, 90, M, {"processingBatchNode"}, [i](Canvas& k) {
      for (int d = 0; d < 12; ++d) {
        double a = 2 * M_PI * d / 12, on = ((d - i + 24) % 12) / 11.0;
        k.circle(45 + 34 * std::cos(a), 45 + 34 * std::sin(a), 6,
                 Style::fillOnly(palette::white.withAlpha(0.2 + 0.8 * (1 - on))));
      }
    });
  auto menuBg = [](Canvas& k) {
    worlds::background(k, 0);
    k.rect(0, 0, 1024, 768, Style::fillOnly(Color::hex(0x10081a, 0.35)));
  };
  add("backgrondmainmenu.jpg", 1024, 768, M, {}, menuBg);
  add("backgrondingame.jpg", 1024, 768, CM, {}, [](Canvas& k) { worlds::background(k, 4); });
  // The board leaves the logo's left edge free for the help sign beside it.
  add("zombie logo.png", 520, 240, M, {}, [](Canvas& k) {
    k.roundRect(20, 30, 480, 180, 40,
                {Paint::vertical(30, 210, Color::hex(0x3a2a4a), 0.3), palette::outline, 6});
    k.label("GATE", 260, 88, 460, {.size = 84, .fill = col::green, .outlineWidth = 8});
    k.label("DEFENCE", 260, 166, 460, {.size = 70, .fill = col::red, .outlineWidth = 8});
  });
  add("about button.png", 170, 70, M, {}, btn("ABOUT", col::blue));
  add("library button 01.png", 200, 80, M, {}, btn("MONSTERS", col::purple));
  add("play button.png", 240, 100, M, {}, btn("PLAY", col::green));
  // Each tuft is pinned off the centre of its button; its base runs along the
  // button's lower edge and only short blades rise in front of the button.
  add("about button_grass.png", 200, 30, M, {}, [](Canvas& k) {
    ui::grassTuft(k, 4, 196, 30, 7, [](double x) { return x < 22 || x > 180 ? 20.0 : 10.0; });
  });
  add("library button_grass.png", 240, 100, M, {}, [](Canvas& k) {
    // The button covers x <= 206 of this picture; the clump past its end grows taller.
    ui::grassTuft(k, 4, 236, 100, 7,
                  [](double x) { return x > 200 ? 12 + 20 * std::sin(M_PI * (x - 200) / 40) : 11.0; });
  });
  add("play button_grass.png", 280, 120, M, {}, [](Canvas& k) {
    // Rooted below the window's lower edge, rising towards the button's foot.
    ui::grassTuft(k, 8, 272, 120, 11, [](double x) { return 52 + 32 * std::sin(M_PI * x / 280); });
  });
  // The help button is nailed over the board's upper right corner.
  add("help 01.png", 150, 190, M, {}, [](Canvas& k) {
    k.rect(62, 90, 18, 100, {col::wood.darker(0.2), palette::outline, 3});
    k.roundRect(6, 6, 130, 100, 12, {Paint::vertical(6, 106, col::wood, 0.3), palette::outline, 4});
    k.label("HOW TO", 71, 66, 116, {.size = 20, .fill = col::cream, .outlineWidth = 3});
    k.label("PLAY", 71, 88, 116, {.size = 20, .fill = col::cream, .outlineWidth = 3});
  });
  add("help 02.png", 90, 60, M, {}, btn("HELP", col::orange));
  add("free cash.png", 130, 110, M, {}, [](Canvas& k) {
    ui::coin(k, 65, 48, 42);
    k.label("FREE", 65, 96, 120, {.size = 26, .fill = col::yellow, .outlineWidth = 4});
  });
  add("flare cash.png", 180, 180, M, {}, [](Canvas& k) { ui::rays(k, 90, 90, 90, 12, col::yellow); });
  // The lamp hangs in the window's top left corner, so its pixels are window
  // pixels from the top left: the lantern's light is where the menu puts the
  // glow (228.7, 110.9), the setting button hangs at (0.346, 0.2745) of it.
  add("light.png", 280, 300, M, {}, [](Canvas& k) {
    const double signX = 0.346078 * k.width(), signTop = 0.274488 * k.height() - kSettingSize / 2.0;
    ui::lampBracket(k, signX, signTop, kSettingSize / 2.0, 228.7, 110.9);
  });
  add("setting button.png", kSettingSize, kSettingSize, M, {}, [](Canvas& k) { ui::gearButton(k, false); });
  add("anh sang den.png", 300, 300, M, {}, [](Canvas& k) {
    k.circle(150, 150, 148,
             Style::fillOnly(Paint::radial(
                 {150, 150}, 0, 148, {{0, col::yellow.withAlpha(0.7)}, {1, col::yellow.withAlpha(0)}})));
  });
  // The studio's other games, advertised in house: a button and a board each.
  const std::string AD = "UI/UI_MoreGame";
  // Every slot advertises our other game, each in its own colour and words.
  struct HouseSlot {
    const char* line;
    Color colour;
  } slots[] = {{"Dodge, jump and dash down three lanes!", col::red},
               {"Run the city from dusk to dawn!", col::blue},
               {"New tracks every week!", col::green},
               {"How far can you run?", col::purple}};
  for (int i = 1; i <= 4; ++i) {
    const HouseSlot& slot = slots[i - 1];
    add("hourseSmallAd" + std::to_string(i) + ".png", 100, 100, AD, {}, [slot](Canvas& k) {
      k.roundRect(4, 4, 92, 92, 20, {Paint::vertical(4, 96, slot.colour, 0.3), palette::outline, 4});
      ui::laneRunnerScene(k, 11, 10, 78, 54);
      k.label("LANE", 50, 74, 84, {.size = 15, .outlineWidth = 2.5});
      k.label("RUNNER", 50, 88, 84, {.size = 13, .fill = col::yellow, .outlineWidth = 2.5});
    });
    add("hourseBigAd" + std::to_string(i) + ".png", 480, 300, AD, {}, [slot](Canvas& k) {
      k.roundRect(4, 4, 472, 292, 24, {Paint::vertical(4, 296, slot.colour, 0.3), palette::outline, 5});
      ui::laneRunnerScene(k, 24, 22, 432, 170);
      k.label("LANE RUNNER", 240, 222, 440, {.size = 44, .outlineWidth = 5});
      k.label(slot.line, 240, 266, 440, {.size = 24, .fill = col::yellow, .outlineWidth = 4});
    });
  }
  add("dialogHourseAds.png", 560, 460, AD, {}, titled("MORE GAMES", col::steel, col::orange));
  add("download button.png", 220, 80, AD, {}, btn("DOWNLOAD", col::green));
  add("download button press.png", 220, 80, AD, {}, btn("DOWNLOAD", col::green, true));
  add("x button 01.png", 70, 70, AD, {}, roundGlyph("X", col::red));
  add("x button 02.png", 70, 70, AD, {}, roundGlyph("X", col::red, true));
  add("click on ads.png", 420, 120, M, {}, [](Canvas& k) {
    k.label("WATCH AN AD", 210, 40, 400, {.size = 44, .fill = col::yellow, .outlineWidth = 5});
    k.label("GET 200 CASH", 210, 92, 400, {.size = 40, .fill = col::green, .outlineWidth = 5});
  });
  add("you got 200.png", 420, 120, M, {}, [](Canvas& k) {
    k.label("YOU GOT", 210, 36, 400, {.size = 40, .fill = palette::white, .outlineWidth = 5});
    k.label("200 CASH!", 210, 88, 400, {.size = 50, .fill = col::yellow, .outlineWidth = 6});
  });
  const std::string EX = "UI/UI_ExitGame";
  // A message of several lines is centred 0.1 of the height above the
  // middle and the buttons 0.2 below it: this height leaves three lines clear.
  add("exit board.png", 640, 460, EX, {}, plainBoard(Color::hex(0x5a4a7a)));
  add("ok button popup 01.png", 160, 70, EX, {}, btn("OK", col::green));
  add("ok button popup 02.png", 160, 70, EX, {}, btn("OK", col::green, true));
  add("yes button 01.png", 160, 70, EX, {}, btn("YES", col::green));
  add("yes button 02.png", 160, 70, EX, {}, btn("YES", col::green, true));
  add("no button 01.png", 160, 70, EX, {}, btn("NO", col::red));
  add("no button 02.png", 160, 70, EX, {}, btn("NO", col::red, true));
}

void sideScreens(Builder& add) {
  const std::string SP = "UI/UI_Splash", LD = "UI/UI_Loading", AB = "UI/UI_About", ST = "UI/UI_StoryLine";
  add("splash_background.png", 1024, 768, SP, {}, [](Canvas& k) {
    k.rect(0, 0, 1024, 768,
           Style::fillOnly(
               Paint::radial({512, 384}, 50, 700, {{0, Color::hex(0x3a2a5a)}, {1, Color::hex(0x0c0814)}})));
  });
  add("splash_light.png", 800, 800, SP, {},
      [](Canvas& k) { ui::rays(k, 400, 400, 400, 14, Color::hex(0xfff0a0, 0.6)); });
  add("splash_logo.png", 520, 220, SP, {}, [](Canvas& k) {
    k.label("LANTERN", 260, 80, 480, {.size = 76, .fill = col::yellow, .outlineWidth = 7});
    k.label("FORGE GAMES", 260, 160, 480, {.size = 46, .fill = palette::white, .outlineWidth = 5});
  });
  // The desktop window's icon: the gate at night with a hand reaching over it.
  add("window_icon.png", 128, 128, "res", {}, [](Canvas& k) { ui::windowIcon(k); });
  add("loading text.png", 300, 70, LD, {}, word("LOADING...", palette::white));
  add("loading bar 03.png", 520, 50, LD, {}, barFrame(col::steel));
  add("loading bar 04.png", 500, 32, LD, {}, barFill(col::green));
  // The credits scroll in a window 0.8 of the board's height, centred: the
  // board frames that window, so the lines leave it at its visible edges.
  add("about board.png", 620, 520, AB, {}, [](Canvas& k) {
    ui::board(k, 4, 4, k.width() - 8, k.height() - 8, Color::hex(0x3a3050));
    const double top = 0.1 * k.height(), height = 0.8 * k.height();
    k.roundRect(20, top, k.width() - 40, height, 12,
                {Paint::vertical(top, top + height, Color::hex(0x1e1828), 0.2), palette::outline, 3});
  });
  add("aboutTittle.png", 360, 80, AB, {}, word("CREDITS", col::yellow));
  add("ending screen 01.png", 1024, 768, "UI", {}, [](Canvas& k) {
    worlds::background(k, 1);
    k.label("THE CITY IS SAFE!", 512, 300, 900, {.size = 80, .fill = col::yellow, .outlineWidth = 8});
    k.label("Thanks for playing", 512, 420, 800, {.size = 48, .outlineWidth = 5});
  });
  for (int i = 1; i <= 3; ++i) add.set.sheetFolder("storyLineBatchNode_" + std::to_string(i), ST);
  add("storyLine0.jpg", 1024, 768, ST, {"storyLineBatchNode_1"}, [](Canvas& k) {
    worlds::background(k, 0);
    k.rect(0, 0, 1024, 768, Style::fillOnly(Color::hex(0x200a10, 0.35)));
  });
  add("storyLine1.jpg", 1024, 768, ST, {"storyLineBatchNode_2"}, [](Canvas& k) {
    worlds::background(k, 4);
    k.rect(0, 0, 1024, 768, Style::fillOnly(Color::hex(0x300808, 0.4)));
  });
  const char* story[4] = {"The dead are rising...", "They march on our last gate.",
                          "Only you can hold the line.", "Defend the gate!"};
  // Each caption comes to rest at its own point (fractions of the 1024 x 768
  // window from its centre); each picture draws its panel shifted back by
  // its distance from the first caption's rest, so the panel stays put from
  // caption to caption.
  const double rest[4][2] = {{0.00728, 0.327589}, {-0.04, 0.327589}, {0.04, 0.327589}, {0.00312, 0.365027}};
  for (int i = 0; i < 4; ++i)
    add("storyLineText" + std::to_string(i) + ".png", 860, 150, ST, {"storyLineBatchNode_3"},
        [s = story[i], dx = (rest[i][0] - rest[0][0]) * 1024,
         dy = (rest[i][1] - rest[0][1]) * 768](Canvas& k) {
          const double cx = 430 - dx, cy = 75 + dy;  // canvas y grows downwards
          k.roundRect(cx - 376, cy - 37, 752, 74, 24, Style::fillOnly(Color::hex(0x000000, 0.5)));
          k.label(s, cx, cy, 720, {.size = 40, .fill = col::cream, .outlineWidth = 5});
        });
  const char* help[4][2] = {{"SLASH", "Swipe across a zombie to cut it with the knife."},
                            {"SHOOT", "Pick a gun in the tray and tap the zombies."},
                            {"PICK UP", "Tap dropped items: ammo, cash and gate repairs."},
                            {"UPGRADE", "Spend cash on weapons, ammo and a stronger gate."}};
  for (int i = 0; i < 4; ++i)
    add("tutorial 0" + std::to_string(i) + ".jpg", 1024, 768, "UI/UI_Tutorial", {},
        [i, h = help[i]](Canvas& k) {
          worlds::background(k, i % 5);
          k.rect(0, 0, 1024, 768, Style::fillOnly(Color::hex(0x000000, 0.45)));
          ui::board(k, 132, 180, 760, 400, col::wood);
          k.label(std::string("HOW TO PLAY ") + std::to_string(i + 1) + "/4", 512, 240, 700,
                  {.size = 44, .fill = col::yellow, .outlineWidth = 5});
          k.label(h[0], 512, 340, 700, {.size = 70, .outlineWidth = 7});
          k.label(h[1], 512, 450, 700, {.size = 30, .fill = col::cream, .outlineWidth = 4});
        });
}

void runUi(const Context& ctx) {
  ui::PictureSet set;
  Builder add{set};
  battle(add);
  monsterBoards(add, monsterNames(ctx));
  menus(add);
  sideScreens(add);
  set.write(ctx);
}

}  // namespace
ASSETGEN_STEP(ui, "ui", 20, runUi);
}  // namespace assetgen
