#include "engine/image.h"

#include <SDL.h>
#include <SDL_image.h>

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
  initDecoders();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return false;
  SDL_Surface* decoded = header.format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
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

bool writePng(const Image& image, const std::string& path) {
  if (image.empty() || image.pixels.size() < size_t(image.width) * image.height * 4) return false;
  initDecoders();
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width, image.height,
                                         32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
