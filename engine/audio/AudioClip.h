#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// Decoded sound: interleaved 16-bit samples, mono or stereo.
struct AudioClip {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;

  float Seconds() const {
    return sampleRate > 0 && channels > 0 ? float(samples.size()) / float(sampleRate * channels) : 0.f;
  }

  // Reads any format libsndfile knows (WAV, OGG, FLAC). Nothing for a missing or unreadable file.
  static std::optional<AudioClip> Load(const std::filesystem::path& file);
};

}  // namespace engine
