// Feeds arbitrary bytes to the asset container reader: a container that opens must hand out its main
// asset and decode (or refuse) its meshes without reading outside the file.
#include <cstdint>
#include <vector>

#include "engine/assets/AssetContainerReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto reader = engine::AssetContainerReader::Open(std::vector<uint8_t>(data, data + size));
  if (!reader) return 0;
  volatile uint8_t sum = 0;
  for (uint8_t byte : reader->mainAsset()) sum = sum + byte;
  if (auto meshes = reader->LoadAllMeshes()) {
    for (const auto& mesh : *meshes)
      if (mesh == nullptr) __builtin_trap();
  }
  return 0;
}
