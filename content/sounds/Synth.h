#pragma once

#include <cstdint>
#include <vector>

#include "content/sounds/SoundItems.h"

namespace sounds {

constexpr int SAMPLE_RATE = 22050;

// Synthesises one item as mono samples in -1..1. Pure: the same item always gives the same samples.
std::vector<float> Synthesise(const SoundItem& item);

// 16-bit mono PCM WAV bytes (a plain 44-byte header, nothing that varies between runs).
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples);

}  // namespace sounds
