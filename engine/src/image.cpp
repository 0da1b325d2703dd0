#include "engine/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "image_header.h"

namespace engine {
namespace {

void initDecoders() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// A PNG whose chunk lengths run past the end of the data is refused before
// libpng sees it: libpng would first try to allocate what the length claims
// (up to 2 GiB), which takes most of a second on a corrupt file.
bool chunksFit(std::string_view bytes) {
  size_t pos = 8;
  while (pos + 12 <= bytes.size()) {
    auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[pos + i])); };
    uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (length > bytes.size() - pos - 12) return false;
    if (bytes.compare(pos + 4, 4, "IEND") == 0) return true;
    pos += 12 + length;
  }
  return false;
}

// Signature, IHDR length and name, width, height: then the bit depth.
constexpr size_t kPngBitDepthAt = 24;

// PNGs are read straight into the picture's own buffer: no intermediate
// surface, no format conversion pass, no second copy. Loading screens spend
// most of their time here.
bool decodePng(std::string_view bytes, const ImageHeader& header, Image& out, std::string* problem) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  bool ok = png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) != 0;
  // The decoder's size is the header's; anything else is not the file we checked.
  if (ok && (int(png.width) != header.width || int(png.height) != header.height)) {
    png_image_free(&png);
    if (problem) *problem = "the decoder read another size than the header's";
    return false;
  }
  if (ok) {
    png.format = PNG_FORMAT_RGBA;
    out.pixels.resize(PNG_IMAGE_SIZE(png));
    ok = png_image_finish_read(&png, nullptr, out.pixels.data(), 0, nullptr) != 0;
  }
  if (!ok) {
    if (problem) *problem = std::string("the decoder refused it: ") + png.message;
    png_image_free(&png);
    out = Image{};
    return false;
  }
  out.width = int(png.width);
  out.height = int(png.height);
  return true;
}

}  // namespace

bool decodeImage(std::string_view bytes, Image& out, std::string* problem) {
  out = Image{};
  std::string why;
  ImageHeader header;
  // The header's size is checked before any decoder allocates for it, and
  // only our two formats reach one: the image library knows many more.
  bool fits = bytes.size() <= size_t(INT32_MAX) && readImageHeader(bytes, header, why);
  if (fits && header.format == ImageFormat::Png && !chunksFit(bytes)) {
    why = "PNG chunks run past the end of the file";
    fits = false;
  }
  if (!fits) {
    if (problem) *problem = why;
    return false;
  }
  // 16-bit channels go the image library's way, which keeps each channel's
  // high byte; libpng's own reader would re-encode them from linear light.
  const bool png = header.format == ImageFormat::Png;
  if (png && bytes.size() > kPngBitDepthAt && bytes[kPngBitDepthAt] <= 8)
    return decodePng(bytes, header, out, problem);
  initDecoders();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return false;
  SDL_Surface* decoded = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  SDL_RWclose(rw);
  if (!decoded) {
    if (problem) *problem = std::string("the decoder refused it: ") + IMG_GetError();
    return false;
  }
  bool ok = false;
  // The decoder's size is the header's; anything else is not the file we checked.
  if (decoded->w == header.width && decoded->h == header.height) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba) {
      out.width = rgba->w;
      out.height = rgba->h;
      out.pixels.resize(size_t(out.width) * out.height * 4);
      const size_t rowBytes = size_t(out.width) * 4;
      for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.pixels[y * rowBytes],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, rowBytes);
      SDL_FreeSurface(rgba);
      ok = true;
    }
  }
  SDL_FreeSurface(decoded);
  return ok;
}

void releaseDecoderThreadState() { SDL_TLSCleanup(); }

namespace {

// Saving headless frames is mostly compression, so the fastest level is
// used: a frame compresses a little worse and saves several times faster.
constexpr int kPngCompressionLevel = 1;

bool opaque(const Image& image) {
  for (size_t i = 3; i < image.pixels.size(); i += 4)
    if (image.pixels[i] != 255) return false;
  return true;
}

struct PngWriter {
  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (file) std::fclose(file);
  }
};

// Rows without their alpha when the picture is opaque: a quarter less to
// compress, and the file reads back the same.
bool writeRows(PngWriter& w, const Image& image, bool withAlpha) {
  std::vector<uint8_t> row(size_t(image.width) * 3);
  // libpng reports errors by jumping here; nothing with a destructor is made after this.
  if (setjmp(png_jmpbuf(w.png))) return false;
  png_init_io(w.png, w.file);
  png_set_compression_level(w.png, kPngCompressionLevel);
  png_set_compression_strategy(w.png, Z_RLE);
  png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(w.png, w.info, png_uint_32(image.width), png_uint_32(image.height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(w.png, w.info);
  const size_t rowBytes = size_t(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* source = &image.pixels[size_t(y) * rowBytes];
    if (withAlpha) {
      png_write_row(w.png, source);
      continue;
    }
    for (int x = 0; x < image.width; ++x) std::memcpy(&row[size_t(x) * 3], source + size_t(x) * 4, 3);
    png_write_row(w.png, row.data());
  }
  png_write_end(w.png, nullptr);
  return true;
}

}  // namespace

bool writePng(const Image& image, const std::string& path) {
  if (image.empty() || image.pixels.size() < size_t(image.width) * image.height * 4) return false;
  PngWriter w;
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!w.png || !(w.info = png_create_info_struct(w.png))) return false;
  if (!(w.file = std::fopen(path.c_str(), "wb"))) return false;
  bool ok = writeRows(w, image, !opaque(image));
  ok = std::fflush(w.file) == 0 && ok;
  if (!ok) {
    std::fclose(w.file);
    w.file = nullptr;
    std::remove(path.c_str());  // no half-written picture left behind
  }
  return ok;
}

}  // namespace engine
