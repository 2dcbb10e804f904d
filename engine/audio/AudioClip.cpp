/*
 * Decodes a whole sound file into memory through libsndfile, closing the handle on every path
 * after a successful open.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

namespace engine {

std::optional<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
  if (handle == nullptr) return std::nullopt;
  AudioClip clip;
  clip.sampleRate = info.samplerate;
  clip.channels = info.channels;
  // Sounds are short: refuse anything past ten minutes rather than allocate without bound.
  const sf_count_t limit = sf_count_t(info.samplerate) * 600;
  // At 44100 Hz the limit is 26,460,000 frames. A sample rate of 0 gives a limit of 0, so it is
  // refused too.
  if (info.channels < 1 || info.channels > 2 || info.frames <= 0 || info.frames > limit) {
    sf_close(handle);
    return std::nullopt;
  }
  clip.samples.resize(size_t(info.frames) * size_t(info.channels));
  const sf_count_t read = sf_readf_short(handle, clip.samples.data(), info.frames);
  sf_close(handle);
  if (read <= 0) return std::nullopt;
  // A short read is kept, trimmed to the frames that arrived.
  clip.samples.resize(size_t(read) * size_t(info.channels));
  return clip;
}

}  // namespace engine
