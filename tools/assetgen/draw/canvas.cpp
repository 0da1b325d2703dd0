/*
 * Draws shapes and text onto a Cairo image surface and turns the result into PNG bytes. Shape
 * calls put a path on the context and pass it to fillAndStroke, which paints the fill, then the
 * outline, and leaves the path empty for the next shape. Lines and text stroke or fill their own
 * paths directly. A canvas owns its surface and context as a pair and hands both over when moved.
 * The pixel readers flush Cairo first, and png and argbAt convert its premultiplied colours to
 * straight ones.
 */
#include "draw/canvas.h"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <utility>
#include <vector>

namespace assetgen::draw {

Color Color::hex(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Color Color::mix(const Color& o, double t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// Passes its own alpha to mix, so shading leaves the opacity alone; the clamp keeps the result
// between the base and pure black or white.
Color Color::darker(double amount) const { return mix({0, 0, 0, a}, std::clamp(amount, 0.0, 1.0)); }
Color Color::lighter(double amount) const { return mix({1, 1, 1, a}, std::clamp(amount, 0.0, 1.0)); }

Paint Paint::linear(Point from, Point to, std::vector<ColorStop> stops) {
  Paint p;
  p.kind = Kind::Linear;
  p.from = from;
  p.to = to;
  p.stops = std::move(stops);
  return p;
}

Paint Paint::radial(Point centre, double r0, double r1, std::vector<ColorStop> stops) {
  Paint p;
  p.kind = Kind::Radial;
  p.from = p.to = centre;
  p.r0 = r0;
  p.r1 = r1;
  p.stops = std::move(stops);
  return p;
}

// Both points have x 0, so the colour varies with y alone. The unshaded base sits at 45% of the
// way from y0 to y1.
Paint Paint::vertical(double y0, double y1, const Color& base, double amount) {
  return linear({0, y0}, {0, y1}, {{0, base.lighter(amount)}, {0.45, base}, {1, base.darker(amount)}});
}

// For radius 10 the light spot lies 3.5 left of and 3.5 above the centre. The far lower-right edge
// is then about 14.95 away, just past the gradient's end at 14.5, so it gets the darkest colour.
Paint Paint::ball(Point centre, double radius, const Color& base, double amount) {
  Paint p = radial({centre.x - radius * 0.35, centre.y - radius * 0.35}, 0, radius * 1.45,
                   {{0, base.lighter(amount)}, {0.5, base}, {1, base.darker(amount)}});
  return p;
}

Path& Path::moveTo(double x, double y) {
  segments_.push_back({Op::Move, {{x, y}}});
  last_ = {x, y};
  return *this;
}

Path& Path::lineTo(double x, double y) {
  segments_.push_back({Op::Line, {{x, y}}});
  last_ = {x, y};
  return *this;
}

Path& Path::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  segments_.push_back({Op::Curve, {{x1, y1}, {x2, y2}, {x3, y3}}});
  last_ = {x3, y3};
  return *this;
}

Path& Path::quadTo(double cx, double cy, double x, double y) {
  // A quadratic segment as the equivalent cubic.
  Point a = last_;
  // Each control point lies two thirds of the way from an end to the quadratic's control: from
  // (0,0) by (3,3) to (6,0) gives (2,2) and (4,2). The start comes from last_, which is why the
  // other path calls keep it current.
  return curveTo(a.x + 2.0 / 3 * (cx - a.x), a.y + 2.0 / 3 * (cy - a.y), x + 2.0 / 3 * (cx - x),
                 y + 2.0 / 3 * (cy - y), x, y);
}

Path& Path::close() {
  segments_.push_back({Op::Close, {}});
  return *this;
}

Path Path::polygon(const std::vector<Point>& points) {
  Path p;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0)
      p.moveTo(points[i].x, points[i].y);
    else
      p.lineTo(points[i].x, points[i].y);
  }
  if (!points.empty()) p.close();
  return p;
}

// Sizes below 1 become 1, so there is a pixel to work on. The round joins and caps set here give
// line and limb their rounded ends.
Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  cr_ = cairo_create(surface_);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

// Only the pointers change hands; the source is left with nulls, which its destructor skips, so
// the surface is released once.
Canvas::Canvas(Canvas&& o) noexcept
    : width_(o.width_),
      height_(o.height_),
      surface_(std::exchange(o.surface_, nullptr)),
      cr_(std::exchange(o.cr_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
  if (this != &o) {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    width_ = o.width_;
    height_ = o.height_;
    surface_ = std::exchange(o.surface_, nullptr);
    cr_ = std::exchange(o.cr_, nullptr);
  }
  return *this;
}

void Canvas::clear(const Color& c) {
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  // With the default blending, painting a transparent colour would change nothing; SOURCE replaces
  // the pixels. The surrounding save and restore keep the caller's operator, colour and transform.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void Canvas::save() { cairo_save(cr_); }
void Canvas::restore() { cairo_restore(cr_); }
void Canvas::translate(double x, double y) { cairo_translate(cr_, x, y); }
void Canvas::rotate(double degrees) { cairo_rotate(cr_, degrees * M_PI / 180.0); }
void Canvas::scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }

void Canvas::setPaint(const Paint& p) {
  if (p.kind == Paint::Kind::Solid) {
    cairo_set_source_rgba(cr_, p.color.r, p.color.g, p.color.b, p.color.a);
    return;
  }
  cairo_pattern_t* pattern =
      p.kind == Paint::Kind::Linear
          ? cairo_pattern_create_linear(p.from.x, p.from.y, p.to.x, p.to.y)
          : cairo_pattern_create_radial(p.from.x, p.from.y, p.r0, p.to.x, p.to.y, p.r1);
  for (const ColorStop& s : p.stops)
    cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
  cairo_set_source(cr_, pattern);
  // The context holds its own reference to the pattern, so this drops just the one made here.
  cairo_pattern_destroy(pattern);
}

// The fill keeps the path if an outline follows, since a plain cairo_fill would consume it. The
// stroke is centred on the edge, so a width of 3 reaches 1.5 outside the shape and covers 1.5 of
// the fill. The final new_path matters when neither step ran and the path is still there.
void Canvas::fillAndStroke(const Style& s) {
  if (s.filled) {
    setPaint(s.fill);
    if (s.outlineWidth > 0)
      cairo_fill_preserve(cr_);
    else
      cairo_fill(cr_);
  }
  if (s.outlineWidth > 0) {
    cairo_set_source_rgba(cr_, s.outline.r, s.outline.g, s.outline.b, s.outline.a);
    cairo_set_line_width(cr_, s.outlineWidth);
    cairo_stroke(cr_);
  }
  cairo_new_path(cr_);
}

void Canvas::rect(double x, double y, double w, double h, const Style& s) {
  cairo_rectangle(cr_, x, y, w, h);
  fillAndStroke(s);
}

void Canvas::roundRect(double x, double y, double w, double h, double radius, const Style& s) {
  // Opposite corners may not overlap, so the radius stops at half the shorter side: a 40x10 box
  // asked for 8 gets 5.
  double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
  // Keeps Cairo from joining an earlier current point to the first arc. The four arcs then run
  // clockwise from the top right, and Cairo adds the straight sides between them.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
  fillAndStroke(s);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, const Style& s) {
  // A zero scale factor would put the Cairo context into an error state, and later drawing on it
  // would do nothing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr_);  // the path keeps its shape; the stroke width stays unscaled
  fillAndStroke(s);
}

void Canvas::draw(const Path& path, const Style& s) {
  for (const Path::Segment& seg : path.segments_) {
    switch (seg.op) {
      case Path::Op::Move:
        cairo_move_to(cr_, seg.p[0].x, seg.p[0].y);
        break;
      case Path::Op::Line:
        cairo_line_to(cr_, seg.p[0].x, seg.p[0].y);
        break;
      case Path::Op::Curve:
        cairo_curve_to(cr_, seg.p[0].x, seg.p[0].y, seg.p[1].x, seg.p[1].y, seg.p[2].x, seg.p[2].y);
        break;
      case Path::Op::Close:
        cairo_close_path(cr_);
        break;
    }
  }
  fillAndStroke(s);
}

void Canvas::line(double x0, double y0, double x1, double y1, double width, const Color& c) {
  polyline({{x0, y0}, {x1, y1}}, width, c);
}

void Canvas::polyline(const std::vector<Point>& points, double width, const Color& c) {
  if (points.size() < 2 || width <= 0) return;
  cairo_move_to(cr_, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

void Canvas::limb(const std::vector<Point>& points, double width, const Color& fill, const Color& outline,
                  double outlineWidth) {
  // The wide pass goes first so the fill covers its middle: width 10 with outline 3 strokes 16,
  // then 10, leaving a rim of 3 on each side. Drawing the whole polyline per pass also keeps
  // outlines from showing at the joints.
  polyline(points, width + 2 * outlineWidth, outline);
  polyline(points, width, fill);
}

namespace {

// Changes the context's font, so both callers wrap it in save and restore.
void selectFace(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

}  // namespace

double Canvas::textWidth(const std::string& utf8, double size, bool bold) {
  cairo_save(cr_);
  selectFace(cr_, size, bold);
  cairo_text_extents_t ext;
  cairo_text_extents(cr_, utf8.c_str(), &ext);
  cairo_restore(cr_);
  // The advance includes the space around the glyphs and any trailing blanks, unlike the ink
  // width.
  return ext.x_advance;
}

void Canvas::text(const std::string& utf8, double x, double y, const TextStyle& s) {
  if (utf8.empty()) return;
  cairo_save(cr_);
  selectFace(cr_, s.size, s.bold);
  cairo_text_extents_t ext;
  cairo_text_extents(cr_, utf8.c_str(), &ext);
  cairo_font_extents_t font;
  cairo_font_extents(cr_, &font);
  double left = x;
  if (s.align == Align::Centre)
    left = x - ext.x_advance / 2;
  else if (s.align == Align::Right)
    left = x - ext.x_advance;
  // Centre the cap height on y: capitals are about 0.72 of the size.
  double baseline = y + s.size * 0.36;
  cairo_move_to(cr_, left, baseline);
  cairo_text_path(cr_, utf8.c_str());
  // Stroked at double width before the fill, which then hides the inner half: outlineWidth 4
  // strokes 8 and leaves 4 visible outside the letters. The preserve call keeps the glyph path for
  // that fill.
  if (s.outlineWidth > 0) {
    cairo_set_source_rgba(cr_, s.outline.r, s.outline.g, s.outline.b, s.outline.a);
    cairo_set_line_width(cr_, s.outlineWidth * 2);
    cairo_stroke_preserve(cr_);
  }
  cairo_set_source_rgba(cr_, s.fill.r, s.fill.g, s.fill.b, s.fill.a);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void Canvas::label(const std::string& utf8, double x, double y, double maxWidth, TextStyle s) {
  // The outline counts towards the width and shrinks with the letters. If w is 125 and maxWidth
  // 100, the factor is 0.8, so size 24 becomes 19.2 and outline 4 becomes 3.2. A maxWidth of zero
  // or less turns shrinking off.
  double w = textWidth(utf8, s.size, s.bold) + 2 * s.outlineWidth;
  if (maxWidth > 0 && w > maxWidth) {
    double factor = maxWidth / w;
    s.size *= factor;
    s.outlineWidth *= factor;
  }
  text(utf8, x, y, s);
}

void Canvas::paste(const Canvas& other, double x, double y) {
  cairo_surface_flush(other.surface_);
  cairo_set_source_surface(cr_, other.surface_, x, y);
  cairo_paint(cr_);
}

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Cairo keeps premultiplied native-endian ARGB; files hold straight RGBA,
// unpremultiplied with rounding.
void straightRow(const unsigned char* source, int width, bool withAlpha, std::vector<png_byte>& row) {
  const size_t channels = withAlpha ? 4 : 3;
  for (int x = 0; x < width; ++x) {
    uint32_t p;
    std::memcpy(&p, source + size_t(x) * 4, 4);
    const uint32_t a = p >> 24;
    // Adding a / 2 rounds to nearest: alpha 128 with stored 64 gives (16320 + 64) / 128 = 128.
    // Alpha 0 is handled apart because it would divide by zero.
    auto un = [a](uint32_t c) { return png_byte(a == 0 ? 0 : (c * 255 + a / 2) / a); };
    png_byte* out = &row[size_t(x) * channels];
    out[0] = un((p >> 16) & 0xff);
    out[1] = un((p >> 8) & 0xff);
    out[2] = un(p & 0xff);
    if (withAlpha) out[3] = png_byte(a);
  }
}

// Rows go unfiltered: for our flat cartoon art that costs a few percent of
// file size against the Paeth filter libpng would pick for about half the
// rows, and undoing Paeth was half of all decoding time in the game.
bool writeRows(png_structp png, png_infop info, const unsigned char* data, int stride, int width, int height,
               bool withAlpha, std::string& bytes) {
  // Sized for four channels, which also holds the three-channel rows.
  std::vector<png_byte> row(size_t(width) * 4);
  // libpng reports errors by jumping here; nothing with a destructor is made after this.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &bytes, appendBytes, nullptr);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    straightRow(data + size_t(y) * size_t(stride), width, withAlpha, row);
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string Canvas::png() const {
  const unsigned char* pixels = data();
  const int rowStride = stride();
  // One pixel that is not fully opaque ends the scan and selects RGBA; otherwise the alpha channel
  // is left out of the file.
  bool opaque = true;
  for (int y = 0; y < height_ && opaque; ++y)
    for (int x = 0; x < width_ && opaque; ++x) {
      uint32_t p;
      std::memcpy(&p, pixels + size_t(y) * size_t(rowStride) + size_t(x) * 4, 4);
      opaque = p >> 24 == 0xff;
    }
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A failed create call leaves info null, so writeRows is skipped. A failure midway can leave
  // part of a file in bytes, so it is cleared and the caller gets an empty string.
  const bool ok = info && writeRows(png, info, pixels, rowStride, width_, height_, !opaque, bytes);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok) bytes.clear();
  return bytes;
}

const unsigned char* Canvas::data() const {
  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

int Canvas::stride() const { return cairo_image_surface_get_stride(surface_); }

// The result is packed with alpha in the top byte, then red, green and blue: stored alpha 128 and
// red 64 come back as 0x80800000. Points outside the canvas give 0, the same as a transparent
// pixel.
uint32_t Canvas::argbAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  uint32_t p = *reinterpret_cast<const uint32_t*>(data() + y * stride() + x * 4);
  uint32_t a = p >> 24;
  if (a == 0) return 0;
  auto un = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
}

}  // namespace assetgen::draw
