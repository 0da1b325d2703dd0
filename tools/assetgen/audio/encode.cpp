/*
 * Turns a Signal into the bytes of a complete sound file held in a string. Both formats share one
 * conversion from float to 16-bit; WAV then needs only a fixed 44-byte header before the samples,
 * while MP3 passes them to LAME in one call and appends what the flush returns. An encoder failure
 * prints a message and ends the process, so callers get no error value to check.
 */
#include "audio/encode.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace assetgen::audio {
namespace {

// Shifting puts the low byte first whatever the host's byte order: 36 in four bytes becomes 24 00
// 00 00 in hex.
void putLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

// The clamp has to come before the scaling, as a larger value would not fit 16 bits: 1.5 gives
// 32767 and -1 gives -32767.
int16_t toPcm(float v) { return int16_t(std::lround(std::clamp(double(v), -1.0, 1.0) * 32767)); }

}  // namespace

std::string wavBytes(const Signal& s) {
  uint32_t dataBytes = uint32_t(s.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // A RIFF size leaves out the 8 bytes of its own tag and size field, hence 36 rather than 44.
  putLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, 1, 2);  // mono
  putLe(out, uint32_t(s.rate()), 4);
  putLe(out, uint32_t(s.rate() * 2), 4);  // bytes per second
  putLe(out, 2, 2);                       // block align
  putLe(out, 16, 2);                      // bits per sample
  out += "data";
  putLe(out, dataBytes, 4);
  for (float v : s.samples()) putLe(out, uint16_t(toPcm(v)), 2);
  return out;
}

std::string mp3Bytes(const Signal& s, int kbps) {
  lame_global_flags* lame = lame_init();
  if (!lame) {
    std::fprintf(stderr, "assetgen: the MP3 encoder does not start\n");
    std::exit(1);
  }
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_in_samplerate(lame, s.rate());
  lame_set_out_samplerate(lame, s.rate());
  lame_set_brate(lame, kbps);
  lame_set_quality(lame, 5);
  // The tag frame would be a silent first frame written by a seek-back we do
  // not do; without it the file starts straight with audio frames.
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    std::fprintf(stderr, "assetgen: MP3 encoder refuses %d Hz at %d kbps\n", s.rate(), kbps);
    std::exit(1);
  }
  std::vector<short> pcm(s.size());
  for (size_t i = 0; i < s.size(); ++i) pcm[i] = toPcm(s[i]);
  // LAME's worst case is 1.25 bytes a sample plus 7200; the rest leaves room for the flush, which
  // writes behind the encoded part.
  std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200 + 16384);
  int written =
      lame_encode_buffer(lame, pcm.data(), pcm.data(), int(pcm.size()), buffer.data(), int(buffer.size()));
  int flushed =
      written >= 0 ? lame_encode_flush(lame, buffer.data() + written, int(buffer.size()) - written) : -1;
  lame_close(lame);
  if (written < 0 || flushed < 0) {
    std::fprintf(stderr, "assetgen: MP3 encoding failed (%d, %d)\n", written, flushed);
    std::exit(1);
  }
  return std::string(reinterpret_cast<const char*>(buffer.data()), size_t(written + flushed));
}

}  // namespace assetgen::audio
