#pragma once

#include <string>

#include "engine/core/Component.h"

// Marks a chunk renderer's object with where the map writer saved the chunk's mesh, relative to the
// authoring project. No behaviour.
class MeshExporter : public engine::Component {
 public:
  std::string savePath;
};
