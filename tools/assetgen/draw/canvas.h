#pragma once
// A small Cairo wrapper for bold cartoon drawing: filled shapes with a dark
// outline, simple shading, outlined labels and deterministic PNG bytes.
// Coordinates are pixels, origin at the top left, y down (Cairo's own).

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace assetgen::draw {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;

  // 0xRRGGBB
  static Color hex(uint32_t rgb, double alpha = 1);
  // Mixes towards black (darker) or white (lighter) by `amount` in 0..1.
  Color darker(double amount = 0.3) const;
  Color lighter(double amount = 0.3) const;
  Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
  Color mix(const Color& other, double t) const;
};

namespace palette {
inline const Color outline = Color::hex(0x1d1420);
inline const Color white = Color::hex(0xffffff);
inline const Color black = Color::hex(0x000000);
inline const Color transparent = {0, 0, 0, 0};
}  // namespace palette

struct Point {
  double x = 0, y = 0;
};

struct ColorStop {
  double offset;
  Color color;
};

// What fills a shape: one colour or a gradient in canvas coordinates (taken
// under the transform current when the shape is drawn).
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color color;
  Point from, to;         // linear: start and end; radial: centre of both circles
  double r0 = 0, r1 = 0;  // radial radii
  std::vector<ColorStop> stops;

  Paint() = default;
  Paint(const Color& c) : color(c) {}  // NOLINT: a colour is a paint
  static Paint linear(Point from, Point to, std::vector<ColorStop> stops);
  static Paint radial(Point centre, double r0, double r1, std::vector<ColorStop> stops);
  // Cartoon shading of `base` from lighter at y0 to darker at y1.
  static Paint vertical(double y0, double y1, const Color& base, double amount = 0.25);
  // Round-object shading: a lighter spot up-left of the centre fading to darker edges.
  static Paint ball(Point centre, double radius, const Color& base, double amount = 0.3);
};

struct Style {
  Paint fill = palette::white;
  Color outline = palette::outline;
  double outlineWidth = 3;  // 0 draws no outline
  bool filled = true;

  static Style fillOnly(const Paint& p) { return {p, palette::outline, 0, true}; }
  static Style strokeOnly(const Color& c, double width) { return {palette::transparent, c, width, false}; }
};

// Built point by point, drawn with Canvas::draw.
class Path {
 public:
  Path& moveTo(double x, double y);
  Path& lineTo(double x, double y);
  Path& curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  Path& quadTo(double cx, double cy, double x, double y);
  Path& close();
  static Path polygon(const std::vector<Point>& points);

 private:
  friend class Canvas;
  enum class Op { Move, Line, Curve, Close };
  struct Segment {
    Op op;
    Point p[3];
  };
  std::vector<Segment> segments_;
  Point last_;
};

enum class Align { Left, Centre, Right };

struct TextStyle {
  double size = 24;
  Color fill = palette::white;
  Color outline = palette::outline;
  double outlineWidth = 4;  // 0 draws no outline
  bool bold = true;
  Align align = Align::Centre;
};

class Canvas {
 public:
  Canvas(int width, int height);  // fully transparent
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* context() { return cr_; }  // for the rare shape the helpers lack
  cairo_surface_t* surface() const { return surface_; }

  void clear(const Color& c = palette::transparent);

  // Transforms stack with save/restore; rotation in degrees clockwise (y down).
  void save();
  void restore();
  void translate(double x, double y);
  void rotate(double degrees);
  void scale(double sx, double sy);

  void rect(double x, double y, double w, double h, const Style& s);
  void roundRect(double x, double y, double w, double h, double radius, const Style& s);
  void ellipse(double cx, double cy, double rx, double ry, const Style& s);
  void circle(double cx, double cy, double r, const Style& s) { ellipse(cx, cy, r, r, s); }
  void polygon(const std::vector<Point>& points, const Style& s) { draw(Path::polygon(points), s); }
  void draw(const Path& path, const Style& s);
  // A stroked line with round caps; a thick one reads as a limb or a stick.
  void line(double x0, double y0, double x1, double y1, double width, const Color& c);
  void polyline(const std::vector<Point>& points, double width, const Color& c);
  // A limb: a round-capped stroke drawn twice, outline colour then fill.
  void limb(const std::vector<Point>& points, double width, const Color& fill,
            const Color& outline = palette::outline, double outlineWidth = 3);

  // Text in DejaVu Sans, aligned on x; the middle of the capitals sits at y.
  void text(const std::string& utf8, double x, double y, const TextStyle& s);
  // Like text, shrinking the size until the text fits `maxWidth`.
  void label(const std::string& utf8, double x, double y, double maxWidth, TextStyle s);
  double textWidth(const std::string& utf8, double size, bool bold = true);

  // Copies `other` with its top left at (x, y) under the current transform.
  void paste(const Canvas& other, double x, double y);

  // The picture as PNG; equal pixels give equal bytes.
  std::string png() const;
  // Straight (not premultiplied) RGBA of one pixel, for checks and trimming.
  uint32_t argbAt(int x, int y) const;
  const unsigned char* data() const;
  int stride() const;

 private:
  void fillAndStroke(const Style& s);
  void setPaint(const Paint& p);
  int width_ = 0, height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

}  // namespace assetgen::draw
