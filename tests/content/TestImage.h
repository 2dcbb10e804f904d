#pragma once

#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <vector>

// A PNG file read back as 8-bit RGBA, for the tests of the generated art; empty when it cannot be read.
struct TestImage {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;

  const unsigned char* Pixel(int x, int y) const { return &rgba[static_cast<size_t>((y * width + x) * 4)]; }

  static TestImage Load(const std::filesystem::path& path) {
    TestImage image;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(path.c_str(), &image.width, &image.height, &channels, 4), stbi_image_free);
    if (data) image.rgba.assign(data.get(), data.get() + image.width * image.height * 4);
    return image;
  }
};
