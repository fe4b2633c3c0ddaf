/*
 * Finds the audio file behind a resource path and wraps it in a clip that holds a name, a file
 * path and a length. LoadFromResources tries one extension after another and calls
 * WavLengthSeconds for a WAV hit only, so clips from other formats carry length 0, meaning
 * unknown. No samples are decoded here.
 */
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

// A negative or NaN length fails the comparison and is stored as 0, the "unknown" value.
AudioClip::AudioClip(std::string name, float lengthSeconds, std::filesystem::path file)
    : name_(std::move(name)),
      length_(lengthSeconds > 0 ? lengthSeconds : 0),
      file_(std::move(file)) {}

std::shared_ptr<AudioClip> AudioClip::LoadFromResources(Resources& resources,
                                                        std::string_view path) {
  // The order is a priority: with both Click.wav and Click.ogg present, the WAV wins.
  for (const char* ext : {".wav", ".ogg", ".mp3", ".flac"}) {
    auto file = resources.FileFor(path, ext);
    if (file.empty()) break;  // a path outside the assets folder
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::string name{path};
    if (auto slash = name.find_last_of('/'); slash != std::string::npos)
      name = name.substr(slash + 1);
    float length = std::string_view(ext) == ".wav" ? WavLengthSeconds(file) : 0.f;
    return std::make_shared<AudioClip>(name, length, file);
  }
  log::Warning(log::Cat("sound '", path, "' not found"));
  return nullptr;
}

float WavLengthSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  // Builds the value byte by byte because WAV numbers are little-endian whatever the host is.
  auto u32 = [](const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  };
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), 12)) return 0;
  if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return 0;
  uint32_t byteRate = 0;
  // Walks the chunks; a bounded number of them, so a damaged file cannot loop for ever.
  for (int i = 0; i < 64; ++i) {
    std::array<unsigned char, 8> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), 8)) return 0;
    uint32_t size = u32(head.data() + 4);
    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 16> fmt{};
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), 16)) return 0;
      byteRate = u32(fmt.data() + 8);
      // A format chunk may be longer than the 16 bytes read: with size 18, 2 more are skipped.
      in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(head.data(), "data", 4) == 0) {
      // 176400 data bytes at 88200 bytes per second give 2 s. A data chunk met before any format
      // chunk leaves the rate 0, so the length is unknown.
      return byteRate ? float(double(size) / byteRate) : 0.f;
    } else {
      // RIFF pads odd chunks to an even length, so a 5-byte body takes 6 bytes.
      in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
    }
  }
  return 0;
}

}  // namespace engine
