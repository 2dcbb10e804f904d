// Feeds arbitrary bytes to the decoder of pictures from outside, under the skin limits and looser ones.
// A decoded picture has the header's size; nothing else may fault, allocate without bound or hang.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/OutsideImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::OutsideImage;
  const std::span<const uint8_t> bytes(data, size);
  for (const OutsideImage::Limits& limits :
       {OutsideImage::Limits{1u << 20, 128, 128}, OutsideImage::Limits{1u << 20, 1024, 1024}}) {
    const OutsideImage::Result result = OutsideImage::Decode(bytes, limits);
    if (!result) continue;
    const auto size2 = OutsideImage::HeaderSize(bytes);
    if (!size2 || size2->first != result.image->width() || size2->second != result.image->height())
      std::abort();
    if (result.image->width() > limits.maxWidth || result.image->height() > limits.maxHeight) std::abort();
  }
  return 0;
}
