#pragma once

#include <string>

// Marks a chunk renderer's object with where the map writer saved the chunk's mesh. No behaviour.
struct MeshExporter {
  std::string savePath;
};
