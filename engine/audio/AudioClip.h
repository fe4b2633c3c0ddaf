#pragma once
// A sound loaded by resource path ("Sounds/Click" → <assets>/Sounds/Click.wav or .ogg).
// The clip knows its name, its file and, for WAV files, its length; the backend decodes the
// file itself when the clip is first played.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Resources;

class AudioClip {
 public:
  // A clip made in code (tests, generated sounds); lengthSeconds 0 means "unknown".
  explicit AudioClip(std::string name, float lengthSeconds = 0, std::filesystem::path file = {});

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  const std::filesystem::path& file() const { return file_; }

  // The loader registered with Resources: finds <path>.wav, .ogg, .mp3 or .flac under the
  // assets root; null (and a log line) when there is none.
  static std::shared_ptr<AudioClip> LoadFromResources(Resources& resources, std::string_view path);

 private:
  std::string name_;
  float length_;
  std::filesystem::path file_;
};

// The length in seconds of a PCM WAV file, from its header; 0 when it cannot be read.
float WavLengthSeconds(const std::filesystem::path& file);

}  // namespace engine
