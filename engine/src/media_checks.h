#pragma once
// Byte checks made before a sound or a font is handed to its library: the
// file must be the format we ship (WAV or MP3, TrueType/OpenType), with
// every length it states inside the file. What the libraries then decode is
// theirs; what a header claims is ours to check.

#include <string>
#include <string_view>

namespace engine {

enum class SoundFormat { Wav, Mp3 };

// False, with the reason in `problem`, unless `bytes` is a PCM or float WAV
// with sane channels, rate and sample size and a data chunk inside the
// file, or an MP3 (after an optional ID3v2 tag) starting with a valid frame.
bool checkSoundFile(std::string_view bytes, SoundFormat& format, std::string& problem);

// False unless `bytes` is an sfnt font whose table directory lies inside the
// file and holds the tables every font needs.
bool checkFontFile(std::string_view bytes, std::string& problem);

}  // namespace engine
