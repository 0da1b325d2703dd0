#pragma once
// The two file forms the game plays: 16-bit PCM mono WAV for effects and
// constant-bitrate MP3 (no tag, no gap-less header) for music and the few
// effects the game names as .mp3.

#include <string>

#include "audio/signal.h"

namespace assetgen::audio {

std::string wavBytes(const Signal& s);
// `kbps` must be a bitrate the sample rate allows (8..160 for 22050 Hz).
std::string mp3Bytes(const Signal& s, int kbps);

}  // namespace assetgen::audio
